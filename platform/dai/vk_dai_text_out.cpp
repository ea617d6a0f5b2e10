#include "dai/vk_dai_text_out.h"

#include <algorithm>

namespace VkDAI::detail {

TextOut::TextOut(Flush flush) : m_flush(std::move(flush)), m_buffer(new char[kChunk]) {
  m_cursor = m_buffer.get();
  m_end = m_cursor + kChunk;
}

void TextOut::makeRoom(std::size_t n) {
  if (m_buffer) {
    drain();
    return;
  }
  const std::size_t used = m_memory.empty() ? 0 : static_cast<std::size_t>(m_cursor - m_memory.data());
  m_memory.resize(std::max({std::size_t{64}, 2 * m_memory.size(), used + n}));
  m_cursor = m_memory.data() + used;
  m_end = m_memory.data() + m_memory.size();
}

void TextOut::appendBeyondRoom(std::string_view s) {
  makeRoom(s.size());
  if (s.size() > static_cast<std::size_t>(m_end - m_cursor)) {
    emit(s.data(), s.size());  // more than a whole buffer: straight to the flush function
    return;
  }
  std::memcpy(m_cursor, s.data(), s.size());
  m_cursor += s.size();
}

bool TextOut::finish() {
  if (m_buffer) drain();
  return m_good;
}

std::string_view TextOut::text() const {
  if (m_memory.empty()) return {};
  return std::string_view(m_memory.data(), static_cast<std::size_t>(m_cursor - m_memory.data()));
}

void TextOut::drain() {
  emit(m_buffer.get(), static_cast<std::size_t>(m_cursor - m_buffer.get()));
  m_cursor = m_buffer.get();
}

void TextOut::emit(const char* data, std::size_t size) {
  if (m_good && size && m_flush && !m_flush(data, size)) m_good = false;
}

}  // namespace VkDAI::detail
