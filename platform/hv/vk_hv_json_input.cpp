/*
 * Serves a JSON text either whole from memory or in chunks read into one reused buffer, and tracks
 * the offset and line counts of what was served. next() moves this state forward. head() may read
 * the first chunk early, which next() then gives without a second read. placeOf() counts on
 * copies, so asking for a place changes nothing.
 */
#include "hv/vk_hv_json_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "kernel/vk_error.h"

namespace {
// Goes on counting lines over bytes that begin at offset start of the text.
void countLines(std::string_view bytes, std::uint64_t start, std::uint64_t& lines, std::uint64_t& lineStart) {
  for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1)) {
    ++lines;
    lineStart = start + at + 1;
  }
}
}  // namespace

VkHvJsonInput::VkHvJsonInput(std::string_view text) : m_text(text), m_head(text.substr(0, kHeadBytes)) {}

VkHvJsonInput::VkHvJsonInput(int fd, std::uint64_t maxBytes) : m_fd(fd), m_maxBytes(maxBytes) {}

std::string_view VkHvJsonInput::head() {
  if (m_fd >= 0 && m_readBytes == 0) refill();
  return m_head;
}

std::string_view VkHvJsonInput::next() {
  // The bytes given before are read through: their lines are counted before they go.
  countLines(m_bytes, m_firstOffset, m_linesBefore, m_lineStartBefore);
  m_firstOffset += m_bytes.size();
  m_bytes = {};
  // After head() has read 300 bytes, 300 > 0 gives that chunk; on the following call 300 > 300
  // fails and refill() reads.
  if (m_fd < 0) {
    m_bytes = m_text;
    m_text = {};
  } else if (m_readBytes > m_firstOffset || refill()) {
    // The chunk head() read ahead, or a new one.
    m_bytes = std::string_view(m_chunk.data(), m_readBytes - m_firstOffset);
  }
  return m_bytes;
}

bool VkHvJsonInput::refill() {
  m_chunk.resize(kChunkBytes);
  ssize_t got;
  do {
    got = ::read(m_fd, m_chunk.data(), m_chunk.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0)
    throw VkError(eFileReadError, L"cannot read the file: " + VkString::fromUtf8(std::strerror(errno)));
  if (got == 0) {
    // Later next() calls now take the memory branch, where m_text is empty, so the end stays the
    // end without another read.
    m_fd = -1;
    return false;
  }
  if (m_readBytes == 0) m_head.assign(m_chunk.data(), std::min<std::size_t>(got, kHeadBytes));
  m_readBytes += static_cast<std::uint64_t>(got);
  if (m_readBytes > m_maxBytes) {
    throw VkError(eInvalidInput, VkString::formatted(L"the file is larger than the limit of %llu bytes",
                                                     static_cast<unsigned long long>(m_maxBytes)));
  }
  return true;
}

VkHvJsonInput::Place VkHvJsonInput::placeOf(std::uint64_t offset) const {
  std::uint64_t lines = m_linesBefore, lineStart = m_lineStartBefore;
  if (offset > m_firstOffset)
    countLines(m_bytes.substr(0, std::min<std::uint64_t>(offset - m_firstOffset, m_bytes.size())),
               m_firstOffset, lines, lineStart);
  return {lines, offset >= lineStart ? offset - lineStart + 1 : 1};
}
