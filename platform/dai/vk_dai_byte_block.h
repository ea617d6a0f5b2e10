#pragma once
// The bytes of a block that is made to be written whole (a table's heap in
// the .h5 file). It grows as it is made without zeroing what its maker
// writes anyway, and through realloc, which moves the pages of a large
// block to a larger place rather than copy them, so that each byte is
// touched once; it is handed on without a copy. Internal to the library.

#include <cstddef>

namespace VkDAI::detail {

class ByteBlock {
 public:
  ByteBlock() = default;
  ByteBlock(ByteBlock&& other) noexcept;
  ByteBlock& operator=(ByteBlock&& other) noexcept;
  ~ByteBlock();

  std::byte* data() { return m_data; }
  const std::byte* data() const { return m_data; }
  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }

  // Makes the block size bytes long, its room at least doubled when it
  // grows; the bytes beyond the old size are whatever was there.
  // Throws std::bad_alloc when the memory is not there.
  void resize(std::size_t size);
  // Gives back the room beyond the size.
  void shrinkToFit();

 private:
  void reallocate(std::size_t capacity);

  std::byte* m_data = nullptr;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
};

}  // namespace VkDAI::detail
