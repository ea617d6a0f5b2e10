#pragma once
// IfcTriangulatedFaceSets of one solid or one poly mesh over an
// IfcCartesianPointList3D, with 1-based CoordIndex triples. Points go through
// the transform stack with the node's own transform pushed around them;
// Normals, Closed and PnIndex are not written. triangleCount receives the
// number of triangles written; a call that makes no face set leaves it as
// it was.

#include <cstdint>

#include "dai/vk_dai_model.h"
#include "geometry/placed_geometry_node.h"

namespace WQ_IFCEXPORT {

// The triangles of the solid's active faces, meshed at the run's level of
// detail, each face with points of its own (no point is shared between
// faces); a face that cannot be meshed is left out. Null when no triangle is
// left, since a face set needs at least one.
VkDAIObjectId createBrepTriangulatedFaceSet(VkDAI::Model* model, const PlacedSolid& solid,
                                            std::uint32_t& triangleCount);
// The mesh's points and facets, a facet of more than three points split into
// a fan of triangles from its first point; null when the points and facets
// cannot be read or no triangle results.
VkDAIObjectId createPolyMeshTriangulatedFaceSet(VkDAI::Model* model, const PlacedMesh& mesh,
                                                std::uint32_t& triangleCount);

}  // namespace WQ_IFCEXPORT
