#pragma once
// Solids as model authors describe them.
//
// vkBrMakeExtrusion: the solid swept by plane profile loops moved along
// direction by depth. Each loop is a closed chain of line segments and
// circular arcs, each curve starting where the previous one ends; loops[0]
// is the outer boundary, the others are holes inside it; their sense is free.
// The direction must not lie in the profile plane; an arc's normal must be
// parallel to the direction (its side face is then a cylinder). Faces come in
// the order: bottom (the profile), top, then the side faces loop by loop and
// curve by curve. Bad input throws VkError(eInvalidInput) naming the loop and
// curve and what is wrong (not closed, fewer than 3 corners or arcs, not in
// one plane, zero depth or a direction in the plane, a curve of another kind).
//
// vkBrMakeFromPlanarFaces: a polyhedral solid or shell. Each face is a list of
// loops of indices into points, outer loop first, every loop counter-clockwise
// seen from outside (holes then run the other way round the face). Faces
// sharing a pair of points share that edge. Bad input throws
// VkError(eInvalidInput) naming the face and loop (an index out of range, a
// loop of fewer than 3 points, points not in one plane, an edge used twice in
// one direction).

#include "br/vk_br_brep.h"

using VkBrProfileLoop = VkArray<VkSharedPtr<VkGeCurve3d>>;

VkBrBrep vkBrMakeExtrusion(const VkArray<VkBrProfileLoop>& loops, const VkGeVector3d& direction,
                           double depth);

VkBrBrep vkBrMakeFromPlanarFaces(const VkArray<VkGePoint3d>& points,
                                 const VkArray<VkArray<VkArray<std::int32_t>>>& faces);
