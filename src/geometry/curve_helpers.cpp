/*
 * Answers questions about a library curve through its run-time kind and its evaluator, and makes
 * moved copies; the functions do not depend on each other.
 */
#include "geometry/curve_helpers.h"

#include <cmath>
#include <initializer_list>

#include "ge/vk_ge_ellip_arc3d.h"

namespace WQ_IFCEXPORT {

bool isLineOrArcCurve(const VkGeCurve3d& curve) {
  for (const VkGe::EntityId kind : {VkGe::kEllipArc3d, VkGe::kLine3d, VkGe::kCircArc3d, VkGe::kLineSeg3d}) {
    if (curve.isKindOf(kind)) return true;
  }
  return false;
}

void getCurveStartPointAndDirection(const VkGeCurve3d& curve, VkGeInterval& interval, VkGeVector3d& direction,
                                    VkGePoint3d& start) {
  interval = curve.getInterval();
  // This branch returns early, so the major axis skips the clearing of tiny components below.
  if (curve.isKindOf(VkGe::kEllipArc3d)) {
    start = curve.evalPoint(interval.lowerBound());
    direction = static_cast<const VkGeEllipArc3d&>(curve).majorAxis();
    return;
  }
  VkArray<VkGeVector3d> derivatives;
  start = curve.evalPoint(interval.lowerBound(), 1, derivatives);
  direction = derivatives[0].normal();
  // The limit applies after normalising, so it is relative to length 1: (1, 3e-9, 0) becomes (1,
  // 0, 0).
  for (double* component : {&direction.x, &direction.y, &direction.z}) {
    if (std::fabs(*component) <= 1e-8) *component = 0.0;
  }
}

VkGeCurve3d* copyTranslatedCurve(const VkGeCurve3d& curve, const VkGeVector3d& offset) {
  VkGeCurve3d* copy = curve.copy();
  copy->translateBy(offset);
  return copy;
}

}  // namespace WQ_IFCEXPORT
