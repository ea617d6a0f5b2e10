/*
 * Moves filled buffers from the caller of push to one writer thread and hands written ones back
 * through m_spare. m_mutex guards the queue, the spares and the flags the two threads share; both
 * wait on m_changed, hence notify_all. A failed write may show only at a later push, so finish
 * must be called to learn the outcome.
 */
#include "dai/vk_dai_write_behind.h"

#include "dai/vk_dai_stop_thread.h"

namespace VkDAI::detail {

WriteBehind::WriteBehind(AtomicFile& file, std::size_t pieceSize) : m_file(file), m_pieceSize(pieceSize) {}

WriteBehind::~WriteBehind() {
  stopAndJoin(m_thread, m_mutex, m_changed, m_stopping);
}

bool WriteBehind::push(std::unique_ptr<char[]>& piece, std::size_t size) {
  // The first piece is written here: a small file, all in one piece, needs
  // no thread.
  if (!m_firstWritten) {
    m_firstWritten = true;
    m_failed = !m_file.write(piece.get(), size);
    return !m_failed;
  }
  if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
  std::unique_ptr<char[]> next;
  {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_failed || m_queued.size() < kQueuedPieces; });
    if (m_failed) return false;
    if (!m_spare.empty()) {
      next = std::move(m_spare.back());
      m_spare.pop_back();
    }
    m_queued.push_back(Piece{std::move(piece), size});
    m_changed.notify_all();
  }
  piece = next ? std::move(next) : std::make_unique_for_overwrite<char[]>(m_pieceSize);
  return true;
}

bool WriteBehind::finish() {
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [this] { return m_failed || (m_queued.empty() && !m_writing); });
  return !m_failed;
}

void WriteBehind::run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [this] { return m_stopping || !m_queued.empty(); });
    // Stopping alone does not end the loop: pieces still queued are written first.
    if (m_queued.empty()) return;
    Piece piece = std::move(m_queued.front());
    m_queued.pop_front();
    // The piece has left the queue but is not in the file yet; this flag keeps finish waiting
    // while the lock is released for the write.
    m_writing = true;
    lock.unlock();
    const bool written = m_file.write(piece.bytes.get(), piece.size) && m_file.startWriteBack();
    lock.lock();
    m_writing = false;
    if (!written) {
      m_failed = true;
      m_queued.clear();
    }
    m_spare.push_back(std::move(piece.bytes));
    m_changed.notify_all();
  }
}

}  // namespace VkDAI::detail
