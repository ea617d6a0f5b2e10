#pragma once
// IfcPolygonalFaceSets over an IfcCartesianPointList3D, their faces
// IfcIndexedPolygonalFace or, with holes, IfcIndexedPolygonalFaceWithVoids,
// of 1-based point numbers: from the true faces of a solid of planar faces,
// or from the polygons into which a triangle mesh's triangles merge. Each set
// gets the colour map of its colour list (none for a null list).

#include <span>

#include "dai/vk_dai_model.h"
#include "geometry/placed_geometry_node.h"
#include "representation/tessellation_mesh.h"

namespace WQ_IFCEXPORT {

// One polygon per active face, with its holes (the loop of the largest area
// is the outer one, the first of equals), points within the merge tolerance
// shared; Closed unless an edge lacks one of its faces. Null when an active
// face is not planar, an edge is not straight, a face has no loop or nothing
// is left to write. A loop of fewer than three points throws the indexed
// face's error, an edge loop without edges VkError_InvalidIndex.
VkDAIObjectId createPlanarFacePolygonalFaceSet(VkDAI::Model* model, const PlacedSolid& solid,
                                               const VkDAIObjectId& colourList, double opacity);
// The faces of the polygons the mesh processing makes of the mesh (tried
// again without its pre-pass when it fails), numbered by the mesh's vertex
// numbers plus 1.
VkArray<VkDAIObjectId> createPolygonalFaces(VkDAI::Model* model, TessellationMesh& mesh);
// The points (export coordinates, three numbers a point) become the point
// list of a face set of the faces, coloured; null, and nothing made, without
// faces.
VkDAIObjectId writePolygonalFaceSet(VkDAI::Model* model, const VkArray<VkDAIObjectId>& faces,
                                    std::span<const double> coordinates, bool closed,
                                    const VkDAIObjectId& colourList, double opacity);

}  // namespace WQ_IFCEXPORT
