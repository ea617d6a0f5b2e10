/*
 * Holds the frame of a sketch plane and builds a new plane object from it for each request, so a
 * caller that changes the plane it receives leaves the stored frame alone.
 */
#include "hv/vk_hv_sketch.h"

VK_RX_DEFINE_MEMBERS(VkHvSketchBase, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvSketch, VkHvSketchBase);
VK_RX_DEFINE_MEMBERS(VkHvSketchPlane, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvSketchMembership, VkHvGroupMembership);

VkResult VkHvSketchPlane::getGeomPlane(VkSmartPtr<VkHvPlane>& plane) const {
  if (!m_hasPlane) return eNotApplicable;
  plane = VkHvPlane::createObject(m_origin, m_xAxis, m_yAxis);
  return eOk;
}

void VkHvSketchPlane::setPlane(const VkGePoint3d& origin, const VkGeVector3d& xAxis,
                               const VkGeVector3d& yAxis) {
  m_origin = origin;
  m_xAxis = xAxis;
  m_yAxis = yAxis;
  m_hasPlane = true;
}
