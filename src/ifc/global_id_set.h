#pragma once
// A set of GlobalIds held as their 22 characters: adding a GlobalId
// allocates nothing (the tables grow now and then), and clearing releases
// them in one piece each. The registry claims one GlobalId per rooted
// instance, so a node per entry and a string per key are what the run would
// otherwise pay hundreds of thousands of times.
//
// The keys lie in a list in the order they came, kept in blocks of a fixed
// size so that the list grows without moving a key; an open-addressed table of
// eight-byte slots indexes them, each slot holding the low half of its key's
// hash beside the key's place in the list. A claim of a new GlobalId, the
// usual one, reads one slot (a probe seldom leaves its cache line), stores
// the key's place there and appends the key to the list, whose end is in
// cache: one cache miss where a table of the keys themselves takes two, and
// none when the claimer prefetched the slot. A key is read from the list
// only when the hashes agree, that is when the GlobalId is most likely a
// repeat. Growing reads the old table in order and, since the slot a key
// goes to follows from the half-hash it holds, writes the new one nearly in
// order too, without reading a key.
//
// A table of a large run spans tens of megabytes read at random, so on
// small pages nearly every claim would also miss the processor's cache of
// address translations, which costs about as much as the cache miss itself:
// a table of 2 MiB or more is asked for on huge pages. Such a table is
// mapped afresh from the system, whose pages come zeroed, that is empty:
// clearing tens of megabytes by hand would touch each page twice.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "dai/vk_dai_guid.h"

namespace WQ_IFCEXPORT {

// The 22 characters of a GlobalId; a shorter text is padded with zero bytes.
using GlobalIdKey = std::array<char, VkDAI::CompressedGUID::kLength>;

GlobalIdKey globalIdKey(std::string_view text);
// The same key read straight from the GlobalId, which keeps its text padded
// with zeros: no length to measure nor a copy of a length not known before.
// Every claim and every prefetch of one makes a key.
inline GlobalIdKey globalIdKey(const VkDAI::CompressedGUID& guid) {
  GlobalIdKey key;
  std::memcpy(key.data(), guid.c_str(), key.size());
  return key;
}

struct GlobalIdKeyHash {
  std::size_t operator()(const GlobalIdKey& key) const noexcept;
};

// A key with its hash, for a caller that both prefetches and inserts one
// key: the hash is then worked out once, not for each of the two.
struct HashedGlobalIdKey {
  GlobalIdKey key;
  std::size_t hash;
};
inline HashedGlobalIdKey hashedGlobalIdKey(const GlobalIdKey& key) {
  return HashedGlobalIdKey{key, GlobalIdKeyHash{}(key)};
}

// Frees a table of the set as it was got: from the heap or mapped from the
// system.
struct GlobalIdSlotsFree {
  std::size_t mappedBytes = 0;  // 0 for a table from the heap
  void operator()(void* slots) const noexcept;
};

class GlobalIdSet {
 public:
  // True when the GlobalId was not in the set (it is now).
  bool insert(const GlobalIdKey& key) { return insert(hashedGlobalIdKey(key)); }
  bool insert(const HashedGlobalIdKey& key);
  bool contains(const GlobalIdKey& key) const;
  // Starts loading the slot where the key's search begins, so that an insert
  // or a search made soon after finds it in cache. Changes nothing.
  void prefetch(const HashedGlobalIdKey& key) const;
  // Makes room for that many keys in all, so that the table need not grow
  // before it holds them: the run knows early about how many it claims.
  void reserve(std::size_t keyCount);
  std::size_t size() const { return m_keyCount; }
  // Empties the set and releases its tables.
  void clear();

 private:
  struct Slot {
    std::uint32_t hashLow;   // the low half of the key's hash
    std::uint32_t keyPlace;  // the key's index in m_keys plus one; 0 for an empty slot
  };

  using SlotTable = std::unique_ptr<Slot[], GlobalIdSlotsFree>;

  static constexpr unsigned kKeyBlockBits = 12;
  static constexpr std::size_t kKeyBlockSize = std::size_t{1} << kKeyBlockBits;
  using KeyBlock = std::unique_ptr<GlobalIdKey[]>;

  // A table of empty slots; throws std::bad_alloc when there is no memory.
  static SlotTable newSlotTable(std::size_t slotCount);
  // The slot holding the key, or the empty one where it would go.
  Slot& slotOf(const GlobalIdKey& key, std::size_t hash) const;
  void rehash(std::size_t slotCount);
  const GlobalIdKey& keyAt(std::size_t place) const {
    return m_keyBlocks[place >> kKeyBlockBits][place & (kKeyBlockSize - 1)];
  }
  void appendKey(const GlobalIdKey& key);

  std::size_t m_slotCount = 0;  // a power of two, or 0 before the first insert
  SlotTable m_slots;
  std::vector<KeyBlock> m_keyBlocks;
  std::size_t m_keyCount = 0;
};

}  // namespace WQ_IFCEXPORT
