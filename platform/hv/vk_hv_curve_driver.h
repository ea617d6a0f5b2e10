#pragma once
// The curve that drives an element: the location line of a wall, the
// analytical location curve of a beam, brace or column. The driver hands out
// a fresh curve node of the curve's kind (a VkHvGLine for a segment, a
// VkHvGArc for an arc) on each request.

#include "hv/vk_hv_gcurve.h"
#include "kernel/vk_rx_object.h"
#include "kernel/vk_shared_ptr.h"

class VkHvCurveDriver : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvCurveDriver);

 public:
  // A driver of a copy of the curve; null for no curve.
  static VkSmartPtr<VkHvCurveDriver> create(const VkSharedPtr<VkGeCurve3d>& curve);
  VkHvGCurvePtr getCurve() const;

 private:
  VkSharedPtr<VkGeCurve3d> m_curve;
};
using VkHvCurveDriverPtr = VkSmartPtr<VkHvCurveDriver>;
