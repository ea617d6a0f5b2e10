#include "dai/vk_dai_arena.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "kernel/vk_error.h"

namespace VkDAI::detail {

namespace {
constexpr std::size_t kChunkSize = 256 * 1024;
}

void* Arena::allocate(std::size_t bytes, std::size_t align) {
  const std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(m_next) % align) % align;
  if (!m_next || pad + bytes > m_left) {
    // Large blocks get a chunk of their own so the current one keeps its room.
    const std::size_t size = bytes + align > kChunkSize / 4 ? bytes + align : kChunkSize;
    try {
      m_chunks.emplace_back(new std::byte[size]);
    } catch (const std::bad_alloc&) {
      throw VkError(eOutOfMemory);
    }
    std::byte* chunk = m_chunks.back().get();
    const std::size_t chunkPad = (align - reinterpret_cast<std::uintptr_t>(chunk) % align) % align;
    if (size != kChunkSize) return chunk + chunkPad;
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
