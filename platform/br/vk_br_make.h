#pragma once
// Solids as model authors describe them.
//
// vkBrMakeExtrusion: the solid swept by plane profile loops moved along
// direction by depth. Each loop is a closed chain of line segments,
// circular arcs and open splines (VkGeNurbCurve3d, whose side faces are
// surfaces of linear extrusion), each curve starting where the previous one ends; loops[0]
// is the outer boundary, the others are holes inside it; their sense is free.
// A whole circle counts as two half circles. The direction must not lie in the profile plane; an arc's normal
// must be parallel to the direction (its side face is then a cylinder). Faces come in the order: bottom (the
// profile), top, then the side faces loop by loop and curve by curve. Bad input throws VkError(eInvalidInput)
// naming the loop and curve and what is wrong (not closed, fewer than 3 corners or arcs, not in one plane,
// an outer loop enclosing no area, a hole reaching outside it, zero depth or a direction in the plane, a
// curve of another kind, a loop that crosses itself, loops that cross, a hole inside another).
//
// vkBrMakeRevolution: the solid swept by plane profile loops (as above)
// turned about the axis through axisPoint along axisDirection by angle
// (radians, right-handed; 0 < |angle| < 2 pi). The axis lies in the profile
// plane and the profile on one side of it, off it. Faces come in the order:
// start cap (the profile), end cap, then the side faces loop by loop and curve
// by curve: a plane for a segment square to the axis, a cylinder for one
// parallel to it, a cone for a slanted one, a torus for an arc, a sphere for
// an arc centred on the axis, a general surface of revolution for a spline. Bad input throws
// VkError(eInvalidInput) as the extrusion does, or for an axis out of the plane, a profile touching or
// crossing the axis, or an angle out of range.
//
// vkBrMakeFromPlanarFaces: a polyhedral solid or shell. Each face is a list of
// loops of indices into points, outer loop first and counter-clockwise seen
// from outside; holes may run either way. Faces
// sharing a pair of points share that edge. Bad input throws
// VkError(eInvalidInput) naming the face and loop (an index out of range, a
// loop of fewer than 3 points, points not in one plane, an edge used twice in
// one direction).

#include "br/vk_br_brep.h"

using VkBrProfileLoop = VkArray<VkSharedPtr<VkGeCurve3d>>;

VkBrBrep vkBrMakeExtrusion(const VkArray<VkBrProfileLoop>& loops, const VkGeVector3d& direction,
                           double depth);
// The checks of vkBrMakeExtrusion alone, without building the solid: throws
// what vkBrMakeExtrusion would throw.
void vkBrCheckExtrusion(const VkArray<VkBrProfileLoop>& loops, const VkGeVector3d& direction, double depth);

VkBrBrep vkBrMakeRevolution(const VkArray<VkBrProfileLoop>& loops, const VkGePoint3d& axisPoint,
                            const VkGeVector3d& axisDirection, double angle);

VkBrBrep vkBrMakeFromPlanarFaces(const VkArray<VkGePoint3d>& points,
                                 const VkArray<VkArray<VkArray<std::int32_t>>>& faces);
