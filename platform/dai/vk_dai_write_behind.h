#pragma once
// Bytes put in a file by a thread of its own, so that a writer formats its
// next piece of text while the system takes the last one, and sends them on
// to the disk as they come, so that the commit's sync has little left. The
// writer hands its buffer over and gets one of a few buffers used over and
// over in its place, so no piece is copied; it waits while all of them are
// queued, so the text is never held whole. Internal to the library.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "dai/vk_dai_atomic_file.h"

namespace VkDAI::detail {

class WriteBehind {
 public:
  static constexpr std::size_t kQueuedPieces = 3;

  // Pieces are buffers of pieceSize bytes.
  WriteBehind(AtomicFile& file, std::size_t pieceSize);
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;
  // Writes what is queued, then lets the thread go.
  ~WriteBehind();

  // Queues the first size bytes of the piece and leaves a buffer of the
  // piece size in its place; false once a write failed (the file keeps the
  // reason).
  bool push(std::unique_ptr<char[]>& piece, std::size_t size);
  // Waits until all that was queued is written; false when a write failed.
  bool finish();

 private:
  void run();

  struct Piece {
    std::unique_ptr<char[]> bytes;
    std::size_t size;
  };

  AtomicFile& m_file;
  const std::size_t m_pieceSize;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<Piece> m_queued;
  std::vector<std::unique_ptr<char[]>> m_spare;  // written buffers, kept for the next pieces
  bool m_writing = false;
  bool m_failed = false;
  bool m_stopping = false;
  bool m_firstWritten = false;
  std::thread m_thread;  // started with the second piece
};

}  // namespace VkDAI::detail
