#include "hv/vk_hv_spatial.h"

#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkHvCurveLoop, VkRxObject);
VK_RX_DEFINE_MEMBERS(VkHvRoomElem, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvAreaMeasureElem, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvZoneElement, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvSiteSurface, VkHvHostObj);

VkResult VkHvCurveLoop::makeCurveLoop(const Curves& curves, VkSmartPtr<VkHvCurveLoop>& loop) {
  if (curves.isEmpty()) return eInvalidInput;
  VkGePoint3d first, previousEnd;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    VkGePoint3d start, end;
    if (!curves[i] || !curves[i]->hasStartPoint(start) || !curves[i]->hasEndPoint(end)) return eInvalidInput;
    if (i == 0) first = start;
    if (i > 0 && !start.isEqualTo(previousEnd)) return eInvalidInput;
    previousEnd = end;
  }
  if (!previousEnd.isEqualTo(first)) return eInvalidInput;
  loop = VkRxObjectImpl<VkHvCurveLoop>::createObject();
  loop->m_curves = curves;
  return eOk;
}

VkResult VkHvRoomElem::getBoundarySegments(VkArray<Boundary>& boundaries) const {
  boundaries = m_boundaries;
  return m_boundaries.isEmpty() ? eNotApplicable : eOk;
}
