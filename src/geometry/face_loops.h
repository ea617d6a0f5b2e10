#pragma once
// The faces of an element's B-rep geometry: their edge loops as curve loops,
// whether one edge loop lies inside another (holes against outer
// boundaries), their normals and slopes, and the largest face turned
// towards an axis.

#include "ge/vk_ge_point2d.h"
#include "ge/vk_ge_vector3d.h"
#include "hv/vk_hv_gbrep.h"
#include "hv/vk_hv_spatial.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// Replaces loops by one curve loop per edge loop of the face, in the face's
// order; each edge's curve is turned where it must be to continue the loop.
// Edges without a usable curve, and curves that never join the loop, are
// left out, so a loop may come back open or empty. Returns the number of
// loops; 0 for no face. A loop element that is no edge throws
// VkError_NotThatKindOfClass.
unsigned getFaceCurveLoops(const VkHvFace* face, VkArray<VkSmartPtr<VkHvCurveLoop>>& loops);

// Whether every vertex of inner lies strictly inside outer (both loops of
// one face), tested in the face's surface parameters; outer follows curved
// edges through their interior points. A vertex on outer's boundary is
// outside; an edge not on the loop's face answers false. An outer loop
// without edges tested with an inner vertex throws VkError_InvalidIndex.
bool isEdgeLoopInsideLoop(const VkHvGEdgeLoop& inner, const VkHvGEdgeLoop& outer);
bool isEdgeLoopInsideLoop(const VkBrLoop& inner, const VkBrLoop& outer);

// The surface normal the geometry library reports at (u, v); the zero vector
// for no face or a face without surface.
VkGeVector3d getFaceNormalAt(const VkHvFace* face, const VkGePoint2d& uv);
// The same read from the face's own surface, without a copy of it.
VkGeVector3d getFaceNormalAt(const VkBrFace& face, const VkGePoint2d& uv);
// pi/2 - the angle between the face's normal at (0, 0) and axis, in the
// export angle unit; axis is normalised in place.
double getFaceSlopeAngle(const VkHvFace* face, VkGeVector3d& axis);
// Of the solid's faces whose normal at (0, 0) points along axis (a +- unit
// coordinate axis), the one of largest computable area (the first of
// equals); null for no node, no solid, no such face or another axis.
VkSmartPtr<VkHvFace> findLargestFaceFacingAxis(const VkSmartPtr<VkHvGNode>& node, const VkGeVector3d& axis);

}  // namespace WQ_IFCEXPORT
