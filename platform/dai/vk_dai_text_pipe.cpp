/*
 * Passes text pieces between two threads through a bounded queue, with one mutex and one condition
 * for both directions. push() waits for space and read() for a piece or the close, and each change
 * of state wakes all waiters.
 */
#include "dai/vk_dai_text_pipe.h"

#include <algorithm>
#include <cstring>

namespace VkDAI::detail {

bool TextPipe::push(const char* data, std::size_t size) {
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [this] { return m_cancelled || m_pieces.size() < kQueuedPieces; });
  if (m_cancelled) return false;
  m_pieces.emplace_back(data, size);
  m_changed.notify_all();
  return true;
}

void TextPipe::close(bool failed) {
  const std::lock_guard lock(m_mutex);
  m_closed = true;
  m_failed = failed;
  m_changed.notify_all();
}

long long TextPipe::read(char* buffer, std::size_t size) {
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [this] { return !m_pieces.empty() || m_closed; });
  // Pieces queued before close() are still delivered; the end or the failure shows only once the
  // queue is empty.
  if (m_pieces.empty()) return m_failed ? -1 : 0;
  const std::string& front = m_pieces.front();
  // A read stays within the front piece: with 100 bytes queued and a size of 60, two reads give 60
  // and 40.
  const std::size_t n = std::min(size, front.size() - m_offset);
  std::memcpy(buffer, front.data() + m_offset, n);
  m_offset += n;
  if (m_offset == front.size()) {
    m_pieces.pop_front();
    m_offset = 0;
    m_changed.notify_all();
  }
  return static_cast<long long>(n);
}

void TextPipe::cancel() {
  const std::lock_guard lock(m_mutex);
  m_cancelled = true;
  m_pieces.clear();
  m_changed.notify_all();
}

}  // namespace VkDAI::detail
