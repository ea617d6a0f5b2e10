/*
 * Owns one heap buffer and tracks its used length apart from its room. Both resize() and
 * shrinkToFit() change the room through reallocate(), while a move hands over the pointer and
 * leaves the source empty.
 */
#include "dai/vk_dai_byte_block.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace VkDAI::detail {

ByteBlock::ByteBlock(ByteBlock&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)) {}

ByteBlock& ByteBlock::operator=(ByteBlock&& other) noexcept {
  if (this != &other) {
    std::free(m_data);
    m_data = std::exchange(other.m_data, nullptr);
    m_size = std::exchange(other.m_size, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
  }
  return *this;
}

ByteBlock::~ByteBlock() {
  std::free(m_data);
}

void ByteBlock::resize(std::size_t size) {
  // From a room of 100, a resize to 120 takes 200 and one to 500 takes 500.
  if (size > m_capacity) reallocate(std::max(size, 2 * m_capacity));
  m_size = size;
}

void ByteBlock::shrinkToFit() {
  if (m_capacity > m_size) reallocate(m_size);
}

void ByteBlock::reallocate(std::size_t capacity) {
  if (capacity == 0) {
    std::free(std::exchange(m_data, nullptr));
    m_capacity = 0;
    return;
  }
  void* moved = std::realloc(m_data, capacity);
  // A failed realloc leaves the old buffer and the members as they were, so the block stays
  // usable.
  if (!moved) throw std::bad_alloc();
  m_data = static_cast<std::byte*>(moved);
  m_capacity = capacity;
}

}  // namespace VkDAI::detail
