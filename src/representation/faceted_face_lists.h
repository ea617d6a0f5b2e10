#pragma once
// Geometry as lists of IfcFace, each face bounded by IfcPolyLoops over
// IfcCartesianPoints shared within one solid or mesh (vertices closer than
// the merge tolerance on every axis are one point). A solid of planar faces
// gives one face per B-rep face with its holes; any other solid one
// triangle per face-mesh triangle; a poly mesh one face per facet. Every
// bound has Orientation true: the order of its points gives the face's
// sense. Points are written through the transform stack, with the node's
// own transform pushed around them.

#include "dai/vk_dai_model.h"
#include "geometry/placed_geometry_node.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// The IfcFace ids of one solid or mesh, in creation order.
using FaceList = VkArray<VkDAIObjectId>;
using FaceLists = VkArray<FaceList>;

// True when every face of the solid is planar: then its faces (the last
// loop not inside an earlier one of a face is its outer bound) have been
// appended as one list, unless there were none. False, nothing appended,
// for a non-planar face or an edge that does not border the face listing
// it. An edge of a class other than VkHvGEdge throws
// VkError_NotThatKindOfClass.
bool createPlanarFaceLoops(VkDAI::Model* model, const PlacedSolid& solid, FaceLists& faceLists);
// The node's faces, planar or triangulated (a face that cannot be meshed is
// left out), appended as one list; false, nothing appended, for a node that
// is no solid.
bool meshBrepFaces(VkDAI::Model* model, FaceLists& faceLists, const PlacedNode& node);
// One list per solid and per poly mesh of the node (faceSetParts), in the
// order of the parts; none for other nodes. A solid of no faces and a mesh
// whose points and facets cannot be read give no list; a facet index
// outside the points throws VkError_InvalidIndex, a facet of fewer than
// three points a VkError of eDegenerateGeometry, before any face of the
// mesh is written.
FaceLists createFaceSets(VkDAI::Model* model, const PlacedNode& node);
// What createFaceSets lists faces of: a geometry group's solids, then its
// poly meshes, both placed (a group holds solids beside meshes, and both are
// the body); any other node itself.
VkArray<PlacedNode> faceSetParts(const PlacedNode& node);

// True when the mesh has four facets or more and the directed edges of its
// facets (every side of each facet) pair off with their reverse edges, none
// used twice in one direction. A facet of fewer than three points
// throws VkError_InvalidIndex.
bool isPolyMeshClosed(const VkHvGPolyMesh* mesh);

// An IfcFace of one outer bound around an IfcPolyLoop of the points in order.
VkDAIObjectId createPolyLoopFace(VkDAI::Model* model, VkArray<VkDAIObjectId> points);

}  // namespace WQ_IFCEXPORT
