#pragma once
// IFC instance to the element it was exported from. It gains an entry per
// exported instance and is read by instance only, never in order, from the
// property sets, the materials and the final relations. Open-addressed in
// one array: a probe reads neighbouring slots rather than a list node per
// entry, and no node is allocated or freed per instance. The instance
// numbers of a run are consecutive, so a multiply by an odd constant spreads
// them over the slots without clusters.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"

namespace WQ_IFCEXPORT {

class InstanceElementMap {
 public:
  using value_type = std::pair<VkDAIObjectId, VkHvObjectId>;
  // Valid until the next insertion; end() is null.
  using iterator = value_type*;
  using const_iterator = const value_type*;

  iterator find(const VkDAIObjectId& instance);
  const_iterator find(const VkDAIObjectId& instance) const;
  iterator end() { return nullptr; }
  const_iterator end() const { return nullptr; }
  // Adds the entry unless the instance has one; the entry and whether it was added.
  std::pair<iterator, bool> try_emplace(const VkDAIObjectId& instance, const VkHvObjectId& element);
  // The instance's element, a null id added first when it has none.
  VkHvObjectId& operator[](const VkDAIObjectId& instance) { return try_emplace(instance, {}).first->second; }
  // Throws std::out_of_range when the instance has no entry.
  const VkHvObjectId& at(const VkDAIObjectId& instance) const;
  std::size_t size() const { return m_size + (m_hasNullEntry ? 1 : 0); }
  // Room for that many entries without growing: the run knows its element
  // count before the first instance is made.
  void reserve(std::size_t entries);

 private:
  // The slot where a probe for the instance starts.
  std::size_t homeSlot(const VkDAIObjectId& instance) const;
  // The slot holding the instance, else the empty slot where it would go.
  std::size_t probe(const VkDAIObjectId& instance) const;
  void growTo(std::size_t slots);

  // A slot with a null instance is empty; the null instance's own entry,
  // should one be made, is kept aside.
  std::vector<value_type> m_slots;
  unsigned m_shift = 64;  // 64 less the bits of the slot count
  std::size_t m_size = 0;
  value_type m_nullEntry;
  bool m_hasNullEntry = false;
};

}  // namespace WQ_IFCEXPORT
