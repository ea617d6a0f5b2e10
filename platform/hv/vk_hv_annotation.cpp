/*
 * Defines the runtime class members of the annotation classes and keeps a filled region's loops
 * and geometry together.
 */
#include "hv/vk_hv_annotation.h"

#include "hv/vk_hv_geometry_source.h"
#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkHvTextElement, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvTextNote, VkHvTextElement);
VK_RX_DEFINE_MEMBERS(VkHvText3dElem, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvFilledRegion, VkHvElement);

VkResult VkHvFilledRegion::getBoundaries(VkArray<VkSmartPtr<VkHvCurveLoop>>& loops) const {
  if (m_boundaries.isEmpty()) return eNotApplicable;
  loops = m_boundaries;
  return eOk;
}

void VkHvFilledRegion::addBoundary(const VkSmartPtr<VkHvCurveLoop>& loop) {
  m_boundaries.append(loop);
  // The geometry gets copies of the curves, so it shares none with the loop. The loop must not be
  // null.
  for (const VkSharedPtr<VkGeCurve3d>& curve : loop->curves()) {
    addGeometry(VkRxObjectImpl<VkHvCurveSource, VkHvGeometrySource>::createObject(
        VkSharedPtr<VkGeCurve3d>(curve->copy())));
  }
}
