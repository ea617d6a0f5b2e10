#include "ifc/global_id_set.h"

#include <algorithm>
#include <cstring>

namespace WQ_IFCEXPORT {
namespace {

constexpr std::size_t kMinSlots = 64;

bool isEmptyKey(const GlobalIdKey& key) {
  return key[0] == '\0' && std::all_of(key.begin(), key.end(), [](char c) { return c == '\0'; });
}

std::uint64_t word(const GlobalIdKey& key, std::size_t at) {
  std::uint64_t w = 0;
  std::memcpy(&w, key.data() + at, std::min<std::size_t>(8, key.size() - at));
  return w;
}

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

}  // namespace

GlobalIdKey globalIdKey(std::string_view text) {
  GlobalIdKey key{};
  std::memcpy(key.data(), text.data(), std::min(text.size(), key.size()));
  return key;
}

std::size_t GlobalIdKeyHash::operator()(const GlobalIdKey& key) const noexcept {
  return static_cast<std::size_t>(mix(word(key, 0) ^ mix(word(key, 8) ^ mix(word(key, 16)))));
}

std::size_t GlobalIdSet::slotOf(const GlobalIdKey& key) const {
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t at = GlobalIdKeyHash{}(key)&mask;; at = (at + 1) & mask) {
    if (m_slots[at] == key || isEmptyKey(m_slots[at])) return at;
  }
}

bool GlobalIdSet::insert(const GlobalIdKey& key) {
  if (isEmptyKey(key)) {
    // The unset GlobalId cannot live in a slot (it marks empty ones).
    const bool added = !m_hasEmptyKey;
    m_hasEmptyKey = true;
    m_size += added ? 1 : 0;
    return added;
  }
  // At most half full, so that a probe ends soon.
  if (2 * (m_size + 1) > m_slots.size()) rehash(std::max(kMinSlots, 2 * m_slots.size()));
  const std::size_t at = slotOf(key);
  if (!isEmptyKey(m_slots[at])) return false;
  m_slots[at] = key;
  ++m_size;
  return true;
}

bool GlobalIdSet::contains(const GlobalIdKey& key) const {
  if (isEmptyKey(key)) return m_hasEmptyKey;
  return !m_slots.empty() && !isEmptyKey(m_slots[slotOf(key)]);
}

void GlobalIdSet::rehash(std::size_t slotCount) {
  std::vector<GlobalIdKey> old(slotCount, GlobalIdKey{});
  old.swap(m_slots);
  for (const GlobalIdKey& key : old) {
    if (!isEmptyKey(key)) m_slots[slotOf(key)] = key;
  }
}

void GlobalIdSet::clear() {
  std::vector<GlobalIdKey>().swap(m_slots);
  m_size = 0;
  m_hasEmptyKey = false;
}

}  // namespace WQ_IFCEXPORT
