#include "dai/vk_dai_hdf5_global_heap.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace VkDAI::detail {

namespace {

static_assert(std::endian::native == std::endian::little,
              "the file's numbers are written as they are in memory");

// A collection: "GCOL", version 1, three bytes reserved, its size in bytes
// (header included); then its objects: index, reference count, four bytes
// reserved, size, the bytes padded to a multiple of eight. Index 0 is the
// free space at the end, its size counting its own header.
constexpr std::size_t kCollectionHeader = 16;
constexpr std::size_t kObjectHeader = 16;
// Readers load a collection whole; the library makes none smaller.
constexpr std::size_t kLeastCollection = 4096;
// Where a collection is closed and the next one begun: readers load a few
// whole at a time.
constexpr std::size_t kCollectionTarget = 64 << 10;
// Objects are numbered by 16 bits; even empty ones take a header.
static_assert(kCollectionTarget / kObjectHeader < std::numeric_limits<std::uint16_t>::max());

constexpr std::size_t padded(std::size_t bytes) {
  return (bytes + 7) / 8 * 8;
}

template <class T>
void put(std::byte* at, T value) {
  std::memcpy(at, &value, sizeof value);
}

template <class T>
T get(const std::byte* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

void putObjectHeader(std::byte* at, std::uint16_t index, std::uint64_t size) {
  put(at, index);
  put(at + 2, std::uint16_t{0});  // references from other objects: none
  put(at + 4, std::uint32_t{0});
  put(at + 8, size);
}

void putCollectionHeader(std::byte* at, std::size_t size) {
  std::memcpy(at, "GCOL", 4);
  put(at + 4, std::uint32_t{1});  // version 1, three bytes reserved
  put(at + 8, static_cast<std::uint64_t>(size));
}

}  // namespace

std::byte* GlobalHeapBlock::room(std::size_t bytes) {
  const std::size_t need = kObjectHeader + padded(bytes);
  if (m_open && m_objects > 0 && m_used + need - m_collection > kCollectionTarget) closeCollection();
  if (!m_open) {
    m_collection = m_used;
    m_used += kCollectionHeader;
    m_objects = 0;
    m_open = true;
  }
  if (m_bytes.size() < m_used + need) m_bytes.resize(m_used + need);
  return m_bytes.data() + m_used + kObjectHeader;
}

void GlobalHeapBlock::add(std::size_t size, std::uint32_t length, std::byte* cell) {
  std::byte* object = m_bytes.data() + m_used;
  ++m_objects;
  putObjectHeader(object, m_objects, size);
  std::memset(object + kObjectHeader + size, 0, padded(size) - size);
  m_used += kObjectHeader + padded(size);
  put(cell, length);
  put(cell + 4, static_cast<std::uint64_t>(m_collection));
  put(cell + 12, static_cast<std::uint32_t>(m_objects));
}

void GlobalHeapBlock::closeCollection() {
  m_lastObjectsEnd = m_used;
  const std::size_t used = m_used - m_collection;
  std::size_t size = std::max(used, kLeastCollection);
  // Free space too small for its header would be no object at all.
  if (size > used && size - used < kObjectHeader) size = used + kObjectHeader;
  if (size > used) {
    m_bytes.resize(std::max(m_bytes.size(), m_collection + size));
    std::byte* free = m_bytes.data() + m_used;
    std::memset(free, 0, size - used);
    putObjectHeader(free, 0, size - used);
  }
  putCollectionHeader(m_bytes.data() + m_collection, size);
  m_used = m_collection + size;
  m_open = false;
}

void GlobalHeapBlock::finish() {
  // A collection begun for room no object took holds nothing.
  if (m_open && m_objects == 0) {
    m_used = m_collection;
    m_open = false;
  }
  if (m_open) closeCollection();
  // The block is held until its table is written, beside the next one:
  // not with the room its growth left.
  m_bytes.resize(m_used);
  m_bytes.shrinkToFit();
}

bool GlobalHeapBlock::isOneSmallCollection() const {
  return m_collection == 0 && !m_open && m_used == kLeastCollection && m_lastObjectsEnd < kLeastCollection;
}

void GlobalHeapBlock::placed(std::byte* cell, std::uint64_t address, std::uint32_t firstIndex) {
  const auto index = get<std::uint32_t>(cell + 12);
  if (index == 0) return;
  put(cell + 4, get<std::uint64_t>(cell + 4) + address);
  put(cell + 12, index + firstIndex);
}

bool SharedHeapCollection::fits(const GlobalHeapBlock& block) const {
  if (!m_begun || !block.isOneSmallCollection()) return false;
  const std::size_t objects = block.m_lastObjectsEnd - kCollectionHeader;
  const std::size_t left = kLeastCollection - m_used;
  // What is left over must hold the free space's header, if anything is.
  return (objects == left || objects + kObjectHeader <= left) &&
         m_objects + block.m_objects <= std::numeric_limits<std::uint16_t>::max();
}

void SharedHeapCollection::begin(std::uint64_t address) {
  m_bytes.assign(kLeastCollection, std::byte{0});
  m_used = kCollectionHeader;
  m_objects = 0;
  m_address = address;
  m_begun = true;
}

std::uint32_t SharedHeapCollection::take(const GlobalHeapBlock& block) {
  const std::uint32_t firstIndex = m_objects;
  const std::byte* from = block.m_bytes.data() + kCollectionHeader;
  const std::byte* end = block.m_bytes.data() + block.m_lastObjectsEnd;
  while (from < end) {
    const auto size = get<std::uint64_t>(from + 8);
    const std::size_t need = kObjectHeader + padded(size);
    std::memcpy(m_bytes.data() + m_used, from, need);
    put(m_bytes.data() + m_used, static_cast<std::uint16_t>(++m_objects));
    m_used += need;
    from += need;
  }
  return firstIndex;
}

const std::vector<std::byte>& SharedHeapCollection::bytes() {
  putCollectionHeader(m_bytes.data(), kLeastCollection);
  if (m_used < kLeastCollection) {
    std::memset(m_bytes.data() + m_used, 0, kLeastCollection - m_used);
    putObjectHeader(m_bytes.data() + m_used, 0, kLeastCollection - m_used);
  }
  return m_bytes;
}

}  // namespace VkDAI::detail
