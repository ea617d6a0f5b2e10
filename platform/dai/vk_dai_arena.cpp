#include "dai/vk_dai_arena.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "kernel/vk_error.h"

namespace VkDAI::detail {

namespace {
// A model of a few instances takes one small chunk; a big one doubles its
// chunks up to the largest, so that a model of millions of values asks the
// heap a few dozen times. Each request of a chunk below the heap's mapping
// threshold makes glibc sweep its small free lists first, which at one
// chunk per 256 KB of values cost more than the values themselves.
constexpr std::size_t kFirstChunkSize = 256 * 1024;
constexpr std::size_t kLargestChunkSize = 64 * 1024 * 1024;
}  // namespace

void* Arena::allocate(std::size_t bytes, std::size_t align) {
  const std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(m_next) % align) % align;
  if (!m_next || pad + bytes > m_left) {
    const std::size_t chunkSize =
        m_chunkSize == 0 ? kFirstChunkSize : std::min(2 * m_chunkSize, kLargestChunkSize);
    // Large blocks get a chunk of their own so the current one keeps its room.
    const bool ownChunk = bytes + align > chunkSize / 4;
    const std::size_t size = ownChunk ? bytes + align : chunkSize;
    try {
      m_chunks.emplace_back(new std::byte[size]);
    } catch (const std::bad_alloc&) {
      throw VkError(eOutOfMemory);
    }
    std::byte* chunk = m_chunks.back().get();
    const std::size_t chunkPad = (align - reinterpret_cast<std::uintptr_t>(chunk) % align) % align;
    if (ownChunk) return chunk + chunkPad;
    m_chunkSize = chunkSize;
    m_next = chunk + chunkPad;
    m_left = size - chunkPad;
    return allocate(bytes, align);
  }
  std::byte* p = m_next + pad;
  m_next = p + bytes;
  m_left -= pad + bytes;
  return p;
}

Value* Arena::allocateValues(std::size_t count) {
  if (count == 0) return nullptr;
  auto* values = static_cast<Value*>(allocate(count * sizeof(Value), alignof(Value)));
  std::memset(static_cast<void*>(values), 0, count * sizeof(Value));
  return values;
}

const char* Arena::copyText(std::string_view text) {
  if (text.empty()) return "";
  auto* p = static_cast<char*>(allocate(text.size(), 1));
  std::memcpy(p, text.data(), text.size());
  return p;
}

}  // namespace VkDAI::detail
