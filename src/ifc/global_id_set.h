#pragma once
// A set of GlobalIds held as their 22 characters in one open-addressed table:
// adding a GlobalId allocates nothing (the table doubles now and then), and
// clearing releases the table in one piece. The registry claims one GlobalId
// per rooted instance, so a node per entry and a string per key are what the
// run would otherwise pay hundreds of thousands of times. Beside each slot a
// byte of its key's hash (0 for an empty slot) lets a probe pass slots of
// other keys without reading them: a claim of a new GlobalId, the usual one,
// reads only the byte table, a twenty-second of the keys' size and
// so mostly in cache, and touches the key table once, to store the key.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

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
  std::size_t slotOf(const GlobalIdKey& key, std::size_t hash) const;
  void rehash(std::size_t slotCount);

  std::size_t m_slotCount = 0;  // a power of two, or 0 before the first insert
  std::unique_ptr<std::uint8_t[]> m_tags;
  // Only the slots whose tag is not 0 hold a key; the others are never read.
  std::unique_ptr<GlobalIdKey[]> m_keys;
  std::size_t m_size = 0;
};

}  // namespace WQ_IFCEXPORT
