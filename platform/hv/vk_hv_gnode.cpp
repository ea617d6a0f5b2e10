/*
 * Boxes are gathered by walking the node tree: a group passes the same box and placement to its
 * nodes in order, and an instance follows its symbol id and adds that symbol's placed box. Node
 * types that don't override the empty base version leave the box unchanged.
 */
#include "hv/vk_hv_gnode.h"

#include "hv/vk_hv_element.h"

VK_RX_DEFINE_MEMBERS(VkHvGNode, VkHvObject);
VK_RX_DEFINE_MEMBERS(VkHvGGroup, VkHvGNode);
VK_RX_DEFINE_MEMBERS(VkHvGFilter, VkHvGGroup);
VK_RX_DEFINE_MEMBERS(VkHvGRep, VkHvGGroup);
VK_RX_DEFINE_MEMBERS(VkHvGElement, VkHvGRep);
VK_RX_DEFINE_MEMBERS(VkHvGInstance, VkHvGNode);

void VkHvGNode::addToExtents(VkGeExtents3d&, const VkGeMatrix3d&) const {}

std::unique_ptr<VkHvGGroup::NodeIterator> VkHvGGroup::newGNodeIterator() const {
  return std::make_unique<VkHvArrayIterator<VkHvGNodePtr>>(m_nodes);
}

void VkHvGGroup::addToExtents(VkGeExtents3d& box, const VkGeMatrix3d& placement) const {
  for (const VkHvGNodePtr& node : m_nodes) node->addToExtents(box, placement);
}

VkGeExtents3d VkHvGRep::getGeomBBox() const {
  VkGeExtents3d box;
  // Starting from the identity keeps the result in the rep's own coordinates.
  addToExtents(box, VkGeMatrix3d::kIdentity);
  return box;
}

VkHvGElementPtr VkHvGInstance::getGeometry(const VkHvGeometryOptions& options) const {
  const auto symbol = VkHvElement::cast(m_info.getSymbolId().openObject().get());
  return symbol ? symbol->getGeometry(options) : nullptr;
}

void VkHvGInstance::addToExtents(VkGeExtents3d& box, const VkGeMatrix3d& placement) const {
  const auto symbol = VkHvElement::cast(m_info.getSymbolId().openObject().get());
  // The instance's transform applies first, then placement. With a quarter turn about z and a
  // placement of +10 in x, symbol point (1, 0, 0) goes to (0, 1, 0), then (10, 1, 0); swapped
  // factors would give (0, 11, 0).
  if (symbol) box.addExt(symbol->getPlacedBBox(placement * m_info.getTrf()));
}
