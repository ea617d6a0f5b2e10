/*
 * Collects text behind a cursor and works in one of two modes, told apart by whether m_buffer
 * exists: streaming sinks drain a fixed buffer into the handover function, memory sinks grow a
 * string. After a failed handover the cursor keeps moving as usual, so callers can go on writing
 * and ask once at the end.
 */
#include "dai/vk_dai_text_out.h"

#include <algorithm>

namespace VkDAI::detail {

TextOut::TextOut(Flush flush)
    : TextOut(Handover([flush = std::move(flush)](std::unique_ptr<char[]>& piece, std::size_t size) {
        return flush(piece.get(), size);
      })) {}

TextOut::TextOut(Handover handover) : m_handover(std::move(handover)), m_buffer(new char[kChunk]) {
  m_cursor = m_buffer.get();
  m_end = m_cursor + kChunk;
}

void TextOut::makeRoom(std::size_t n) {
  if (m_buffer) {
    drain();
    return;
  }
  // The cursor is kept as an offset because resize may move the memory. The string's size is the
  // room, not the text's length: it goes 64, 128, 256, or straight to used + n if that is more.
  const std::size_t used = m_memory.empty() ? 0 : static_cast<std::size_t>(m_cursor - m_memory.data());
  m_memory.resize(std::max({std::size_t{64}, 2 * m_memory.size(), used + n}));
  m_cursor = m_memory.data() + used;
  m_end = m_memory.data() + m_memory.size();
}

void TextOut::appendBeyondRoom(std::string_view s) {
  if (m_buffer) {
    // What does not fit goes out in whole buffers.
    while (s.size() > static_cast<std::size_t>(m_end - m_cursor)) {
      const auto part = static_cast<std::size_t>(m_end - m_cursor);
      std::memcpy(m_cursor, s.data(), part);
      m_cursor += part;
      s.remove_prefix(part);
      drain();
    }
  } else {
    makeRoom(s.size());
  }
  std::memcpy(m_cursor, s.data(), s.size());
  m_cursor += s.size();
}

void TextOut::handOver(std::unique_ptr<char[]>& piece, std::size_t size) {
  if (!m_buffer) {
    append(std::string_view(piece.get(), size));
    return;
  }
  // What was put earlier must leave first, or the piece would overtake it.
  drain();
  if (m_good && size && !m_handover(piece, size)) m_good = false;
}

bool TextOut::finish() {
  if (m_buffer) drain();
  return m_good;
}

std::string_view TextOut::text() const {
  if (m_memory.empty()) return {};
  return std::string_view(m_memory.data(), static_cast<std::size_t>(m_cursor - m_memory.data()));
}

void TextOut::clear() {
  if (!m_memory.empty()) m_cursor = m_memory.data();
}

void TextOut::drain() {
  const auto size = static_cast<std::size_t>(m_cursor - m_buffer.get());
  if (m_good && size && !m_handover(m_buffer, size)) m_good = false;
  // Read again from m_buffer, since the handover may have left another buffer there.
  m_cursor = m_buffer.get();
  m_end = m_cursor + kChunk;
}

}  // namespace VkDAI::detail
