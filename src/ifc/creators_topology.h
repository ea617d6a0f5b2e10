#pragma once
// Creators of the boundary representation of bodies and surfaces (poly
// loops, face bounds, faces, shells, faceted B-reps, surface models) and of
// the tessellated forms of IFC4 and IFC4X3 (triangulated and polygonal face
// sets and their indexed faces; choosing them is the callers' work). Index
// lists are 1-based positions in the face set's coordinate list and are
// checked against it: three per triangle, every index from 1 to the number
// of points, else VkError(eInvalidInput).

#include "dai/vk_dai_model.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// At least 3 points (VkError(eDegenerateGeometry)); the entries are not tested.
VkDAIObjectId createIfcPolyLoop(VkDAI::Model* model, const VkArray<VkDAIObjectId>& polygon);
// A null bound throws VkError(eInvalidObjectId).
VkDAIObjectId createIfcFaceBound(VkDAI::Model* model, const VkDAIObjectId& bound, bool orientation);
VkDAIObjectId createIfcFaceOuterBound(VkDAI::Model* model, const VkDAIObjectId& bound, bool orientation);
// At least one bound (VkError(eInvalidArgument)).
VkDAIObjectId createIfcFace(VkDAI::Model* model, const VkArray<VkDAIObjectId>& bounds);
VkDAIObjectId createIfcConnectedFaceSet(VkDAI::Model* model, const VkArray<VkDAIObjectId>& faces);
VkDAIObjectId createIfcClosedShell(VkDAI::Model* model, const VkArray<VkDAIObjectId>& faces);
VkDAIObjectId createIfcFacetedBrep(VkDAI::Model* model, const VkDAIObjectId& outer);
VkDAIObjectId createIfcFaceBasedSurfaceModel(VkDAI::Model* model, const VkArray<VkDAIObjectId>& faceSets);
// coordinates: an IfcCartesianPointList3D; coordIndex: three indices per triangle.
VkDAIObjectId createIfcTriangulatedFaceSet(VkDAI::Model* model, const VkDAIObjectId& coordinates,
                                           const VkArray<VkArray<int>>& coordIndex);
// A null coordinates id prints "coordinates\n" and throws
// VkError(eInvalidObjectId); no faces throws VkError_InvalidIndex; every face
// an IfcIndexedPolygonalFace whose indices lie in the coordinate list.
VkDAIObjectId createIfcPolygonalFaceSet(VkDAI::Model* model, const VkDAIObjectId& coordinates, bool closed,
                                        const VkArray<VkDAIObjectId>& faces);
// Fewer than 3 indices print "CoordIndex must be at least 3 members\n" and
// throw VkError(eInvalidInput).
VkDAIObjectId createIfcIndexedPolygonalFace(VkDAI::Model* model, const VkArray<int>& coordIndex);
// Also every inner list: fewer than 3 indices print "innerCoordIndex must be
// at least 3 members\n" and throw VkError(eInvalidInput); at least one inner
// list (a face without voids is an IfcIndexedPolygonalFace).
VkDAIObjectId createIfcIndexedPolygonalFaceWithVoids(VkDAI::Model* model, const VkArray<int>& coordIndex,
                                                     const VkArray<VkArray<int>>& innerCoordIndices);

}  // namespace WQ_IFCEXPORT
