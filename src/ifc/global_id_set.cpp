#include "ifc/global_id_set.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

namespace WQ_IFCEXPORT {
namespace {

constexpr std::size_t kMinSlots = 64;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// The key read as three words whole, the last overlapping the second by two
// characters (22 = 8 + 8 + 6): a last word of six bytes would be put
// together in memory first and read back, which stalls the read.
std::uint64_t word(const GlobalIdKey& key, std::size_t at) {
  std::uint64_t w;
  std::memcpy(&w, key.data() + at, sizeof w);
  return w;
}
static_assert(VkDAI::CompressedGUID::kLength == 22);

// The finalizer of a 64-bit mix: every input bit reaches every output bit,
// so GlobalIds alike in most characters (sequential sources) still spread.
std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return x;
}

// The slot is picked by the low bits of the hash, which its slot holds: a
// table has at most 2^32 slots, since it holds fewer than 2^31 keys.
std::uint32_t hashLowOf(std::size_t hash) {
  return static_cast<std::uint32_t>(hash);
}
constexpr std::size_t kMaxKeys = std::size_t{1} << 31;

}  // namespace

GlobalIdKey globalIdKey(std::string_view text) {
  GlobalIdKey key{};
  std::memcpy(key.data(), text.data(), std::min(text.size(), key.size()));
  return key;
}

// Each word is multiplied by a constant of its own, so that characters at two
// places cannot cancel out, and rotated to a place of its own; the words are
// then mixed once together. Three mixes one after the other took three times
// as long a chain of dependent multiplications, and every claim and its
// prefetch wait on the hash.
std::size_t GlobalIdKeyHash::operator()(const GlobalIdKey& key) const noexcept {
  const std::uint64_t a = word(key, 0) * 0x9e3779b97f4a7c15ULL;
  const std::uint64_t b = word(key, 8) * 0xbf58476d1ce4e5b9ULL;
  const std::uint64_t c = word(key, 14) * 0x94d049bb133111ebULL;
  return static_cast<std::size_t>(mix(a ^ std::rotl(b, 21) ^ std::rotl(c, 42)));
}

GlobalIdSet::Slot& GlobalIdSet::slotOf(const GlobalIdKey& key, std::size_t hash) const {
  const std::size_t mask = m_slotCount - 1;
  const std::uint32_t low = hashLowOf(hash);
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    Slot& slot = m_slots[at];
    if (slot.keyPlace == 0 || (slot.hashLow == low && keyAt(slot.keyPlace - 1) == key)) return slot;
  }
}

// At most half full, like growing by inserts.
void GlobalIdSet::reserve(std::size_t keyCount) {
  const std::size_t slotCount = std::bit_ceil(2 * std::min(keyCount, kMaxKeys));
  if (slotCount > m_slotCount) rehash(std::max(kMinSlots, slotCount));
}

bool GlobalIdSet::insert(const HashedGlobalIdKey& key) {
  // At most half full, so that a probe ends soon.
  if (2 * (m_keyCount + 1) > m_slotCount) rehash(std::max(kMinSlots, 2 * m_slotCount));
  // A key's place and its slot's number must fit the slot; the list would
  // need fifty gigabytes before they did not.
  if (m_keyCount >= kMaxKeys) throw std::bad_alloc();
  Slot& slot = slotOf(key.key, key.hash);
  if (slot.keyPlace != 0) return false;
  appendKey(key.key);
  slot = Slot{hashLowOf(key.hash), static_cast<std::uint32_t>(m_keyCount)};
  return true;
}

void GlobalIdSet::appendKey(const GlobalIdKey& key) {
  const std::size_t at = m_keyCount & (kKeyBlockSize - 1);
  if (at == 0) m_keyBlocks.push_back(std::make_unique_for_overwrite<GlobalIdKey[]>(kKeyBlockSize));
  m_keyBlocks.back()[at] = key;
  ++m_keyCount;
}

bool GlobalIdSet::contains(const GlobalIdKey& key) const {
  return m_slotCount != 0 && slotOf(key, GlobalIdKeyHash{}(key)).keyPlace != 0;
}

void GlobalIdSet::prefetch(const HashedGlobalIdKey& key) const {
  if (m_slotCount != 0) __builtin_prefetch(&m_slots[key.hash & (m_slotCount - 1)]);
}

void GlobalIdSlotsFree::operator()(void* slots) const noexcept {
  if (mappedBytes != 0) {
    munmap(slots, mappedBytes);
  } else {
    std::free(slots);
  }
}

// A large table is mapped with a huge page's worth to spare and the ends
// cut off, so that it starts on a huge page. The huge pages are advice:
// where the system has none to give, the table lies on small pages and
// works the same. The advice comes before the slots are first written,
// since pages already touched keep their size.
GlobalIdSet::SlotTable GlobalIdSet::newSlotTable(std::size_t slotCount) {
  const std::size_t bytes = slotCount * sizeof(Slot);
  if (bytes < kHugePage) {
    void* memory = std::calloc(slotCount, sizeof(Slot));
    if (!memory) throw std::bad_alloc();
    return SlotTable(static_cast<Slot*>(memory));
  }
  const std::size_t spare = kHugePage;
  void* mapped = mmap(nullptr, bytes + spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned != start) munmap(mapped, aligned - start);
  if (const std::size_t tail = start + spare - aligned)
    munmap(reinterpret_cast<void*>(aligned + bytes), tail);
  void* memory = reinterpret_cast<void*>(aligned);
  madvise(memory, bytes, MADV_HUGEPAGE);
  return SlotTable(static_cast<Slot*>(memory), GlobalIdSlotsFree{bytes});
}

// The old slots are taken in order: each goes to the slot its half-hash
// picks in the new table, at or near its old number or its old number plus
// the old size, so both tables are walked rather than jumped through. The
// keys need not be compared, each has a slot of its own.
void GlobalIdSet::rehash(std::size_t slotCount) {
  SlotTable slots = newSlotTable(slotCount);
  const std::size_t mask = slotCount - 1;
  for (std::size_t i = 0; i < m_slotCount; ++i) {
    const Slot& old = m_slots[i];
    if (old.keyPlace == 0) continue;
    std::size_t at = old.hashLow & mask;
    while (slots[at].keyPlace != 0) at = (at + 1) & mask;
    slots[at] = old;
  }
  m_slots = std::move(slots);
  m_slotCount = slotCount;
}

void GlobalIdSet::clear() {
  m_slots.reset();
  m_slotCount = 0;
  std::vector<KeyBlock>().swap(m_keyBlocks);
  m_keyCount = 0;
}

}  // namespace WQ_IFCEXPORT
