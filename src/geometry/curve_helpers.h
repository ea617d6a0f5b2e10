#pragma once
// Small questions and copies of geometry-library curves.

#include "ge/vk_ge_curve3d.h"
#include "ge/vk_ge_interval.h"

namespace WQ_IFCEXPORT {

// Lines, line segments, circular and elliptical arcs.
bool isLineOrArcCurve(const VkGeCurve3d& curve);
// The parameter interval, the point at its lower end and the direction
// there: an ellipse's major axis, else the unit tangent with components
// within 1e-8 of 0 made exactly 0.
void getCurveStartPointAndDirection(const VkGeCurve3d& curve, VkGeInterval& interval, VkGeVector3d& direction,
                                    VkGePoint3d& start);
// A copy of the curve moved by offset; the caller owns it.
VkGeCurve3d* copyTranslatedCurve(const VkGeCurve3d& curve, const VkGeVector3d& offset);

}  // namespace WQ_IFCEXPORT
