/*
 * Copies the curve on the way in and again on each request, so neither the caller's curve nor a
 * returned node shares geometry with the driver.
 */
#include "hv/vk_hv_curve_driver.h"

#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkHvCurveDriver, VkRxObject);

VkSmartPtr<VkHvCurveDriver> VkHvCurveDriver::create(const VkSharedPtr<VkGeCurve3d>& curve) {
  if (curve.isNull()) return nullptr;
  auto driver = VkRxObjectImpl<VkHvCurveDriver>::createObject();
  driver->m_curve = VkSharedPtr<VkGeCurve3d>(curve->copy());
  return driver;
}

VkHvGCurvePtr VkHvCurveDriver::getCurve() const {
  return VkHvGCurve::create(m_curve->copy());
}
