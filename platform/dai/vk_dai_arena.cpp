#include "dai/vk_dai_arena.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "kernel/vk_error.h"
#include "kernel/vk_string.h"

namespace VkDAI::detail {

namespace {
// A model of a few instances takes one small chunk; a big one doubles its
// chunks up to the largest, so that a model of millions of values maps
// memory a few dozen times.
constexpr std::size_t kFirstChunkSize = 256 * 1024;
constexpr std::size_t kLargestChunkSize = 64 * 1024 * 1024;

// Shorter texts are copied: a copy of them costs less than looking them up,
// and the GlobalIds, the most of them, are all different.
constexpr std::size_t kSharedFrom = 32;
constexpr std::size_t kRecentSlots = 4096;
// Few wide texts are long enough to be remembered, and those few come back.
constexpr std::size_t kRecentWideSlots = 64;

// Mixes the length and three 8-byte samples (start, middle, end): enough to
// tell apart texts that differ, the comparison settles the rest.
std::uint64_t sampleHash(std::string_view text) {
  static_assert(kSharedFrom >= 16);
  std::uint64_t head, middle, tail;
  std::memcpy(&head, text.data(), 8);
  std::memcpy(&middle, text.data() + text.size() / 2 - 4, 8);
  std::memcpy(&tail, text.data() + text.size() - 8, 8);
  std::uint64_t h = (head ^ text.size()) * 0x9E3779B97F4A7C15u;
  h = (h ^ middle) * 0xC2B2AE3D27D4EB4Fu;
  h = (h ^ tail) * 0x165667B19E3779F9u;
  return h ^ (h >> 32);
}

}  // namespace

Arena::~Arena() {
  m_ahead.wait();
  for (const MappedPages& chunk : m_chunks) unmapPages(chunk);
}

// Chunks are mapped from the system rather than taken from the heap: a
// block this large taken from or given back to the heap makes glibc sweep
// its lists of small free blocks each time, which cost more than the values
// stored in the chunk. Mapped memory also goes back to the system at once,
// and the chunks of a big model take huge pages.
MappedPages Arena::mapChunk(std::size_t size) {
  const MappedPages pages = mapPages(size);
  try {
    m_chunks.push_back(pages);
  } catch (const std::bad_alloc&) {
    unmapPages(pages);
    throw VkError(eOutOfMemory);
  }
  return pages;
}

std::size_t Arena::nextChunkSize() const {
  return m_chunkSize == 0 ? kFirstChunkSize : std::min(2 * m_chunkSize, kLargestChunkSize);
}

void Arena::startChunk(std::size_t chunkSize) {
  const MappedPages pages = mapChunk(chunkSize);
  m_chunkSize = chunkSize;
  m_next = pages.bytes;
  m_left = pages.size;
  m_ahead.start(pages);
}

void* Arena::allocate(std::size_t bytes, std::size_t align) {
  const auto padding = [&] { return (align - reinterpret_cast<std::uintptr_t>(m_next) % align) % align; };
  if (!m_next || padding() + bytes > m_left) {
    const std::size_t chunkSize = nextChunkSize();
    // Large blocks get a chunk of their own so the current one keeps its room.
    if (bytes + align > chunkSize / 4) {
      std::byte* chunk = mapChunk(bytes + align).bytes;
      return chunk + (align - reinterpret_cast<std::uintptr_t>(chunk) % align) % align;
    }
    startChunk(chunkSize);
  }
  std::byte* p = m_next + padding();
  m_left -= static_cast<std::size_t>(p - m_next) + bytes;
  m_next = p + bytes;
  m_ahead.reached(m_next);
  return p;
}

char* Arena::textRoom(std::size_t maxBytes) {
  if (!m_next || maxBytes > m_left) startChunk(std::max(nextChunkSize(), maxBytes));
  return reinterpret_cast<char*>(m_next);
}

void Arena::clearRoom(const char* at, std::size_t written) {
  if (written != 0 && at == reinterpret_cast<const char*>(m_next)) std::memset(m_next, 0, written);
}

// The values are unset without a write: a value of zeros is unset, mapped
// memory comes zeroed and the arena never hands out a byte twice.
static_assert(ValueKind::kUnset == ValueKind{});
Value* Arena::allocateValues(std::size_t count) {
  if (count == 0) return nullptr;
  return static_cast<Value*>(allocate(count * sizeof(Value), alignof(Value)));
}

const char* Arena::copyText(std::string_view text) {
  if (text.empty()) return "";
  if (text.size() >= kSharedFrom) return sharedText(text);
  return keepText(text);
}

const char* Arena::keepText(std::string_view text) {
  auto* p = static_cast<char*>(allocate(text.size(), 1));
  // A text written in the room at the end is already where it is kept.
  if (p != text.data()) std::memcpy(p, text.data(), text.size());
  return p;
}

const char* Arena::sharedText(std::string_view text) {
  if (!m_recentTexts) m_recentTexts = std::make_unique<RecentText[]>(kRecentSlots);
  RecentText& recent = m_recentTexts[sampleHash(text) & (kRecentSlots - 1)];
  // A text handed back by keepWideText is where it is kept already.
  if (recent.size == text.size() &&
      (recent.at == text.data() || std::memcmp(recent.at, text.data(), text.size()) == 0)) {
    return recent.at;
  }
  const char* p = keepText(text);
  recent = RecentText{p, text.size()};
  return p;
}

std::string_view Arena::keepWideText(std::wstring_view wide) {
  if (!m_recentWideTexts) m_recentWideTexts = std::make_unique<RecentWideText[]>(kRecentWideSlots);
  const std::string_view bytes(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
  RecentWideText& recent = m_recentWideTexts[sampleHash(bytes) & (kRecentWideSlots - 1)];
  if (std::wstring_view(recent.wide) == wide) return recent.utf8;
  const TextRoom room(*this, wide);
  const std::string_view kept(copyText(room.text()), room.text().size());
  recent.wide.assign(wide);
  recent.utf8 = kept;
  return kept;
}

// An empty text, which most unnamed and undescribed instances give, takes
// no room: there is nothing to encode nor to clear.
TextRoom::TextRoom(Arena& arena, std::wstring_view wide)
    : m_arena(arena),
      m_at(wide.empty() ? nullptr : arena.textRoom(kMaxUtf8PerWide * wide.size())),
      m_size(wide.empty() ? 0 : vkUtf8FromWideInto(wide, m_at)),
      m_written(std::max(m_size, wide.size())) {}

}  // namespace VkDAI::detail
