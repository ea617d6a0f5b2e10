#pragma once
// A map from handles to small values, for the tables that hold one value per
// object of a model (hundreds of thousands of them): open addressing in one
// array, so that a look-up mostly touches one slot, adding a value costs no
// allocation of its own and freeing the map is one free, where a map of
// nodes costs one allocation, one free and a pointer chase per handle.
//
// Handle 0 names no object and is never a key: looking it up finds nothing,
// and adding a value under it throws VkError(eInvalidArgument). Values are
// never removed. Pointers to values are good until the next value is added.

#include <cstdint>
#include <utility>
#include <vector>

#include "hv/vk_hv_object_id.h"
#include "kernel/vk_error.h"

template <class Value>
class VkHvHandleMap {
 public:
  // The value under the handle; null when it has none.
  const Value* find(VkHvHandle handle) const {
    if (handle == 0 || m_slots.empty()) return nullptr;
    for (std::size_t at = slotOf(handle);; at = (at + 1) & mask()) {
      const Slot& slot = m_slots[at];
      if (slot.handle == handle) return &slot.value;
      if (slot.handle == 0) return nullptr;
    }
  }
  Value* find(VkHvHandle handle) { return const_cast<Value*>(std::as_const(*this).find(handle)); }

  // Adds the value under the handle unless the handle has one already: the
  // handle's value, and whether this one was added.
  std::pair<Value*, bool> emplace(VkHvHandle handle, const Value& value) {
    if (handle == 0) throw VkError(eInvalidArgument, L"Handle 0 names no object");
    if (2 * (m_size + 1) > m_slots.size()) rehash(2 * (m_size + 1));
    std::size_t at = slotOf(handle);
    for (; m_slots[at].handle != 0; at = (at + 1) & mask()) {
      if (m_slots[at].handle == handle) return {&m_slots[at].value, false};
    }
    m_slots[at] = {handle, value};
    ++m_size;
    return {&m_slots[at].value, true};
  }

  // Room for count values in all, so that adding them does not grow the map.
  void reserve(std::size_t count) {
    if (2 * count > m_slots.size()) rehash(2 * count);
  }
  std::size_t size() const { return m_size; }

 private:
  struct Slot {
    VkHvHandle handle = 0;
    Value value{};
  };
  static constexpr std::size_t kFewestSlots = 16;

  std::size_t mask() const { return m_slots.size() - 1; }
  // Files number their objects one after the other: a multiplicative hash
  // spreads such runs over the whole table, whose size is a power of two.
  std::size_t slotOf(VkHvHandle handle) const {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(handle) * 0x9E3779B97F4A7C15ull) >> m_shift);
  }
  // Spreads the values over at least slots slots.
  void rehash(std::size_t slots) {
    std::size_t capacity = kFewestSlots;
    unsigned shift = 64 - 4;
    while (capacity < slots) {
      capacity *= 2;
      --shift;
    }
    std::vector<Slot> old(capacity);
    old.swap(m_slots);
    m_shift = shift;
    for (const Slot& slot : old) {
      if (slot.handle == 0) continue;
      std::size_t at = slotOf(slot.handle);
      while (m_slots[at].handle != 0) at = (at + 1) & mask();
      m_slots[at] = slot;
    }
  }

  std::vector<Slot> m_slots;
  unsigned m_shift = 64;
  std::size_t m_size = 0;
};
