/*
 * Stores instance and element pairs in a power-of-two array searched by linear probing. Lookups
 * and insertions both go through probe, which starts at homeSlot and stops at the instance or at
 * the first empty slot. Insertion grows the array first when needed, so at least half the slots
 * stay empty and each probe comes to an end. A null instance marks an empty slot, so its own entry
 * bypasses the array.
 */
#include "run/instance_element_map.h"

#include <algorithm>
#include <stdexcept>

namespace WQ_IFCEXPORT {
namespace {

// At most half the slots full keeps a miss short: linear probing's misses
// grow fast past that.
constexpr std::size_t kSlotsPerEntry = 2;
// The smallest table, which takes 32 entries before it grows. It must be a power of two, because
// reserve only doubles it and probe wraps with a mask.
constexpr std::size_t kFewestSlots = 64;

}  // namespace

std::size_t InstanceElementMap::homeSlot(const VkDAIObjectId& instance) const {
  const auto model = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(instance.database()));
  // Mixing in the model's address lets equal handles from different models start at different
  // slots. A clash does no harm, as probe compares the whole id.
  const std::uint64_t key = instance.getHandle() ^ (model << 16);
  // Keeps the top bits of the product: with 64 slots the shift is 58, which leaves six bits, 0 to
  // 63. Before the first growth the shift would be 64, which is undefined, so callers must not get
  // here with an empty array.
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> m_shift);
}

// Needs a non-empty array with a free slot; otherwise the mask is wrong or a miss would circle
// forever.
std::size_t InstanceElementMap::probe(const VkDAIObjectId& instance) const {
  const std::size_t mask = m_slots.size() - 1;
  std::size_t slot = homeSlot(instance);
  while (!m_slots[slot].first.isNull() && !(m_slots[slot].first == instance)) slot = (slot + 1) & mask;
  return slot;
}

InstanceElementMap::const_iterator InstanceElementMap::find(const VkDAIObjectId& instance) const {
  if (instance.isNull()) return m_hasNullEntry ? &m_nullEntry : end();
  // Also covers the array that has not been allocated yet, which must not be probed.
  if (m_size == 0) return end();
  const value_type& slot = m_slots[probe(instance)];
  return slot.first.isNull() ? end() : &slot;
}

InstanceElementMap::iterator InstanceElementMap::find(const VkDAIObjectId& instance) {
  // as_const selects the const overload; without it this method would call itself.
  return const_cast<iterator>(std::as_const(*this).find(instance));
}

std::pair<InstanceElementMap::iterator, bool> InstanceElementMap::try_emplace(const VkDAIObjectId& instance,
                                                                              const VkHvObjectId& element) {
  // Kept out of the array, where a null key would read as a free slot. As with other instances, an
  // element already recorded stays.
  if (instance.isNull()) {
    const bool added = !m_hasNullEntry;
    if (added) m_nullEntry = {instance, element};
    m_hasNullEntry = true;
    return {&m_nullEntry, added};
  }
  // Doubles the slots when the entry would fill more than half of them.
  if ((m_size + 1) * kSlotsPerEntry > m_slots.size()) reserve(std::max(m_size + 1, m_slots.size()));
  // Probed only after any growth, because growing moves the entries. With 64 slots the 32nd entry
  // still fits, and the 33rd needs 66 and doubles the array to 128 first.
  value_type& slot = m_slots[probe(instance)];
  if (!slot.first.isNull()) return {&slot, false};
  slot = {instance, element};
  ++m_size;
  return {&slot, true};
}

const VkHvObjectId& InstanceElementMap::at(const VkDAIObjectId& instance) const {
  const const_iterator found = find(instance);
  if (found == end()) throw std::out_of_range("no element recorded for the instance");
  return found->second;
}

void InstanceElementMap::reserve(std::size_t entries) {
  // Rounds up to a power of two: 100 entries need 200 slots and get 256. A smaller request than
  // the present size changes nothing, so the array never shrinks.
  std::size_t slots = kFewestSlots;
  while (slots < entries * kSlotsPerEntry) slots *= 2;
  if (slots > m_slots.size()) growTo(slots);
}

void InstanceElementMap::growTo(std::size_t slots) {
  // Allocated before anything changes, so a failed allocation leaves the map as it was. After the
  // swap, old holds the former entries and m_slots is empty.
  std::vector<value_type> old(slots);
  old.swap(m_slots);
  m_shift = 64;
  // One step per halving, so 128 slots give 64 - 7 = 57. This must be done before the entries are
  // placed again, because homeSlot uses the new shift.
  for (std::size_t s = slots; s > 1; s /= 2) --m_shift;
  for (const value_type& entry : old) {
    // Every entry needs a fresh probe, since its home slot depends on the slot count. The entries
    // are only moved, so m_size stays the same.
    if (!entry.first.isNull()) m_slots[probe(entry.first)] = entry;
  }
}

}  // namespace WQ_IFCEXPORT
