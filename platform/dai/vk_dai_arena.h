#pragma once
// A bump allocator owned by one model: attribute values, aggregate items and
// texts are carved from large chunks and released together with the model.
// Nothing is freed one by one, which is what keeps a stored point small.

#include <cstddef>
#include <string_view>
#include <vector>

#include "dai/vk_dai_value.h"

namespace VkDAI::detail {

class Arena {
 public:
  Arena() = default;
  ~Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // Unset values, 8-byte aligned.
  Value* allocateValues(std::size_t count);
  // A copy of the bytes (not zero-terminated).
  const char* copyText(std::string_view text);

 private:
  void* allocate(std::size_t bytes, std::size_t align);

  struct Chunk {
    std::byte* bytes;
    std::size_t size;
  };
  std::vector<Chunk> m_chunks;
  std::byte* m_next = nullptr;
  std::size_t m_left = 0;
  std::size_t m_chunkSize = 0;  // of the chunk m_next points into
};

}  // namespace VkDAI::detail
