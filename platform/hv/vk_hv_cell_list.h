#pragma once
// Cells: the small records an element carries besides its parameters (the
// run kind and base lines of a stair run, the multistory data of a stair).
// An element's cell list keeps them in the order they were added; readers
// tell them apart by class.

#include "hv/vk_hv_object.h"
#include "kernel/vk_array.h"

class VkHvCell : public VkHvObject {
  VK_RX_DECLARE_MEMBERS(VkHvCell);
};
using VkHvCellPtr = VkSmartPtr<VkHvCell>;

class VkHvCellList {
 public:
  const VkArray<VkHvCellPtr>& getCells() const { return m_cells; }
  void addCell(const VkHvCellPtr& cell) { m_cells.append(cell); }
  // The first cell of exactly the class T; null when there is none.
  template <class T>
  VkSmartPtr<T> firstOfExactClass() const {
    for (const VkHvCellPtr& cell : m_cells) {
      if (cell && cell->isA() == T::desc()) return VkSmartPtr<T>(static_cast<T*>(cell.get()));
    }
    return VkSmartPtr<T>();
  }

 private:
  VkArray<VkHvCellPtr> m_cells;
};
