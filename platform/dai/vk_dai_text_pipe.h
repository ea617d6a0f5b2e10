#pragma once
// Text handed from a writer thread to a reader thread in the pieces the
// writer flushes: the writer waits while a few pieces are queued, so the text
// is never held whole, and the reader waits for the next piece. Either side
// may stop early: a cancelled pipe refuses the writer's pieces, and a writer
// that failed ends the reader's text with an error. Internal to the library.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

namespace VkDAI::detail {

class TextPipe {
 public:
  static constexpr std::size_t kQueuedPieces = 4;

  // Writer side. push() is false once the reader cancelled.
  bool push(const char* data, std::size_t size);
  // The end of the text; failed says the writer did not finish it.
  void close(bool failed);

  // Reader side: up to size bytes; 0 at the end, -1 when the writer failed.
  long long read(char* buffer, std::size_t size);
  // The reader takes no more: a waiting or later push() answers false.
  void cancel();

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::string> m_pieces;
  std::size_t m_offset = 0;  // bytes of the front piece already read
  bool m_closed = false;
  bool m_failed = false;
  bool m_cancelled = false;
};

}  // namespace VkDAI::detail
