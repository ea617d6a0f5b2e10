#include "ifc/global_id_set.h"

#include <algorithm>
#include <cstring>

namespace WQ_IFCEXPORT {
namespace {

constexpr std::size_t kMinSlots = 64;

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

// The slot is picked by the low bits of the hash, the tag taken from the
// high ones, so that keys of one probe run rarely share a tag.
std::uint8_t tagOf(std::size_t hash) {
  const auto tag = static_cast<std::uint8_t>(hash >> 56);
  return tag ? tag : 1;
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

std::size_t GlobalIdSet::slotOf(const GlobalIdKey& key, std::size_t hash) const {
  const std::size_t mask = m_slotCount - 1;
  const std::uint8_t tag = tagOf(hash);
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    if (m_tags[at] == 0 || (m_tags[at] == tag && m_keys[at] == key)) return at;
  }
}

bool GlobalIdSet::insert(const GlobalIdKey& key) {
  // At most half full, so that a probe ends soon.
  if (2 * (m_size + 1) > m_slotCount) rehash(std::max(kMinSlots, 2 * m_slotCount));
  const std::size_t hash = GlobalIdKeyHash{}(key);
  const std::size_t at = slotOf(key, hash);
  if (m_tags[at] != 0) return false;
  m_tags[at] = tagOf(hash);
  m_keys[at] = key;
  ++m_size;
  return true;
}

bool GlobalIdSet::contains(const GlobalIdKey& key) const {
  return m_slotCount != 0 && m_tags[slotOf(key, GlobalIdKeyHash{}(key))] != 0;
}

void GlobalIdSet::rehash(std::size_t slotCount) {
  const std::size_t oldCount = m_slotCount;
  const std::unique_ptr<std::uint8_t[]> oldTags = std::move(m_tags);
  const std::unique_ptr<GlobalIdKey[]> oldKeys = std::move(m_keys);
  m_slotCount = slotCount;
  m_tags = std::make_unique<std::uint8_t[]>(slotCount);
  m_keys = std::make_unique_for_overwrite<GlobalIdKey[]>(slotCount);
  for (std::size_t i = 0; i < oldCount; ++i) {
    if (oldTags[i] == 0) continue;
    const std::size_t hash = GlobalIdKeyHash{}(oldKeys[i]);
    const std::size_t at = slotOf(oldKeys[i], hash);
    m_tags[at] = tagOf(hash);
    m_keys[at] = oldKeys[i];
  }
}

void GlobalIdSet::clear() {
  m_tags.reset();
  m_keys.reset();
  m_slotCount = 0;
  m_size = 0;
}

}  // namespace WQ_IFCEXPORT
