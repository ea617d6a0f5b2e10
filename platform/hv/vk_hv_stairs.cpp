/*
 * Gathers a component stair from its parts, which are separate elements known by id. The ids live
 * either in the stair's own two lists or, after keepPartsInCell, in a group helper cell; m_helper
 * tells which, and each method that adds or reads parts has to ask it first. Geometry and extents
 * both start with the stair's own and then take in runs and landings, then supports.
 */
#include "hv/vk_hv_stairs.h"

#include "hv/vk_hv_gnode.h"
#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkHvStairsElement, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvStairs, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvStairsRunAndLanding, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvStairsRun, VkHvStairsRunAndLanding);
VK_RX_DEFINE_MEMBERS(VkHvStairsType, VkHvSymbol);
VK_RX_DEFINE_MEMBERS(VkHvStairsRunType, VkHvSymbol);
VK_RX_DEFINE_MEMBERS(VkHvStairsLanding, VkHvStairsRunAndLanding);
VK_RX_DEFINE_MEMBERS(VkHvStairsSupport, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvMultistoryStairs, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvBaseRailing, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvContinuousRail, VkHvElement);

void VkHvStairsElement::addRunOrLanding(const VkHvObjectId& id) {
  if (m_helper) {
    m_helper->addRunOrLanding(id);
  } else {
    m_parts.append(id);
  }
}

void VkHvStairsElement::addSupport(const VkHvObjectId& id) {
  if (m_helper) {
    m_helper->addSupport(id);
  } else {
    m_supports.append(id);
  }
}

void VkHvStairsElement::keepPartsInCell() {
  // A second call must not make a new helper, as the parts already in the first would be lost to
  // the stair.
  if (m_helper) return;
  m_helper = VkRxObjectImpl<VkHvStairsElementGroupHelper>::createObject();
  for (const VkHvObjectId& id : m_parts) m_helper->addRunOrLanding(id);
  for (const VkHvObjectId& id : m_supports) m_helper->addSupport(id);
  // The lists are emptied only after their ids were handed over, so no part is held twice.
  m_parts.clear();
  m_supports.clear();
  cellList().addCell(m_helper);
}

VkSmartPtr<VkHvGElement> VkHvStairsElement::getGeometry(const VkHvGeometryOptions& options) const {
  VkSmartPtr<VkHvGElement> root = VkHvElement::getGeometry(options);
  const auto addParts = [&](const VkArray<VkHvObjectId>& ids) {
    for (const VkHvObjectId& id : ids) {
      const auto part = id.openAs<VkHvElement>();
      const VkSmartPtr<VkHvGElement> geometry = part ? part->getGeometry(options) : nullptr;
      // A part that does not open or has no geometry is passed over, and the others still count.
      if (!geometry) continue;
      if (!root) root = VkRxObjectImpl<VkHvGElement>::createObject();
      for (const VkHvGNodePtr& node : geometry->nodes()) root->addNode(node.get());
    }
  };
  addParts(m_helper ? m_helper->getRunAndLandings() : m_parts);
  addParts(m_helper ? m_helper->getSupports() : m_supports);
  return root;
}

void VkHvStairsElement::addGeometryExtents(VkGeExtents3d& box) const {
  VkHvElement::addGeometryExtents(box);
  const auto addParts = [&](const VkArray<VkHvObjectId>& ids) {
    for (const VkHvObjectId& id : ids) {
      if (const auto part = id.openAs<VkHvElement>()) part->addGeometryExtents(box);
    }
  };
  addParts(m_helper ? m_helper->getRunAndLandings() : m_parts);
  addParts(m_helper ? m_helper->getSupports() : m_supports);
}
