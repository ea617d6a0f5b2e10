/*
 * Searches an element's cells in the order they were added: asking for VkHvCell itself gives the
 * first cell, whatever its class.
 */
#include "hv/vk_hv_cell.h"

VK_RX_DEFINE_MEMBERS(VkHvCell, VkHvObject);
VK_RX_DEFINE_MEMBERS(VkHvCellList, VkRxObject);
VK_RX_DEFINE_MEMBERS(VkHvGroupMembership, VkHvCell);

VkHvCellPtr VkHvCellList::getUniqueCell(const VkRxClass* cls) const {
  for (const VkHvCellPtr& cell : m_cells) {
    if (cell->isKindOf(cls)) return cell;
  }
  return nullptr;
}
