#include "hv/vk_hv_json_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "kernel/vk_error.h"

VkHvJsonInput::VkHvJsonInput(std::string_view text)
    : m_next(text.data()), m_last(text.data() + text.size()), m_head(text.substr(0, kHeadBytes)) {}

VkHvJsonInput::VkHvJsonInput(int fd, std::uint64_t maxBytes) : m_fd(fd), m_maxBytes(maxBytes) {}

std::string_view VkHvJsonInput::head() {
  if (m_fd >= 0 && m_offset == 0 && m_next == m_last) refill();
  return m_head;
}

bool VkHvJsonInput::refill() {
  if (m_fd < 0) return false;
  m_chunk.resize(kChunkBytes);
  ssize_t got;
  do {
    got = ::read(m_fd, m_chunk.data(), m_chunk.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0)
    throw VkError(eFileReadError, L"cannot read the file: " + VkString::fromUtf8(std::strerror(errno)));
  if (got == 0) {
    m_fd = -1;
    return false;
  }
  if (m_readBytes == 0) m_head.assign(m_chunk.data(), std::min<std::size_t>(got, kHeadBytes));
  m_readBytes += static_cast<std::uint64_t>(got);
  if (m_readBytes > m_maxBytes) {
    throw VkError(eInvalidInput, VkString::formatted(L"the file is larger than the limit of %llu bytes",
                                                     static_cast<unsigned long long>(m_maxBytes)));
  }
  m_next = m_chunk.data();
  m_last = m_next + got;
  return true;
}

VkHvJsonInput::Place VkHvJsonInput::placeOf(std::uint64_t offset) const {
  if (offset >= m_lineStart) return {m_line, offset - m_lineStart + 1};
  // The byte is the line end just read past.
  const std::uint64_t start = std::min(m_previousLineStart, offset);
  return {m_line - 1, offset - start + 1};
}
