#pragma once
// A set of GlobalIds held as their 22 characters in one open-addressed table:
// adding a GlobalId allocates nothing (the table doubles now and then), and
// clearing releases the table in one piece. The registry claims one GlobalId
// per rooted instance, so a node per entry and a string per key are what the
// run would otherwise pay hundreds of thousands of times.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "dai/vk_dai_guid.h"

namespace WQ_IFCEXPORT {

// The 22 characters of a GlobalId; a shorter text is padded with zero bytes.
using GlobalIdKey = std::array<char, VkDAI::CompressedGUID::kLength>;

GlobalIdKey globalIdKey(std::string_view text);

struct GlobalIdKeyHash {
  std::size_t operator()(const GlobalIdKey& key) const noexcept;
};

class GlobalIdSet {
 public:
  // True when the GlobalId was not in the set (it is now).
  bool insert(const GlobalIdKey& key);
  bool contains(const GlobalIdKey& key) const;
  std::size_t size() const { return m_size; }
  // Empties the set and releases its table.
  void clear();

 private:
  // The slot holding the key, or the empty one where it would go.
  std::size_t slotOf(const GlobalIdKey& key) const;
  void rehash(std::size_t slotCount);

  // Empty slots are all zero bytes: an id of none of the 22 characters,
  // which insert refuses to store (it is an unset GlobalId).
  std::vector<GlobalIdKey> m_slots;
  std::size_t m_size = 0;
  bool m_hasEmptyKey = false;
};

}  // namespace WQ_IFCEXPORT
