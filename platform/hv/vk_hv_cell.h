#pragma once
// Cells: small records an element carries for the features that concern it
// (which sketch a line belongs to, which group an element is a member of).
// An element has a cell list only once it carries a cell; most elements
// carry none.

#include "hv/vk_hv_object.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"

class VkHvCell : public VkHvObject {
  VK_RX_DECLARE_MEMBERS(VkHvCell);
};
using VkHvCellPtr = VkSmartPtr<VkHvCell>;

// The cells of one element, in the order they were added.
class VkHvCellList : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvCellList);

 public:
  const VkArray<VkHvCellPtr>& getCells() const { return m_cells; }
  // The first cell of that class or of a class derived from it; null when
  // the list holds none.
  VkHvCellPtr getUniqueCell(const VkRxClass* cls) const;
  void addCell(VkHvCell* cell) { m_cells.append(VkHvCellPtr(cell)); }

 private:
  VkArray<VkHvCellPtr> m_cells;
};

// Membership of the element in a group of elements (a sketch, a multistory
// stair): the id of the group.
class VkHvGroupMembership : public VkHvCell {
  VK_RX_DECLARE_MEMBERS(VkHvGroupMembership);

 public:
  explicit VkHvGroupMembership(const VkHvObjectId& group = VkHvObjectId::kNull) : m_group(group) {}
  const VkHvObjectId& getGroupId() const { return m_group; }

 private:
  VkHvObjectId m_group;
};
