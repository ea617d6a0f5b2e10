/*
 * Both elements hand out their curve as a fresh node around a copy, or null when no curve is set.
 */
#include "hv/vk_hv_datum.h"

VK_RX_DEFINE_MEMBERS(VkHvGrid, VkHvDatumPlane);
VK_RX_DEFINE_MEMBERS(VkHvCurveElem, VkHvElement);

namespace {
VkHvGCurvePtr curveNode(const VkSharedPtr<VkGeCurve3d>& curve) {
  return curve ? VkHvGCurve::create(curve->copy()) : nullptr;
}
}  // namespace

VkHvGCurvePtr VkHvGrid::getCurve() const {
  return curveNode(m_curve);
}

VkHvGCurvePtr VkHvCurveElem::getGeomCurve() const {
  return curveNode(m_curve);
}
