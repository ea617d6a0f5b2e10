#pragma once
// Text handed from a writer thread to a reader thread as one raw deflate
// stream, compressed on several threads: the text is cut into chunks of a
// fixed size, each deflated on its own with the previous chunk's last 32 KiB
// as its dictionary and ended by a sync flush (the last one by the stream's
// end), so the pieces join into one valid stream. The bytes depend only on
// the text, the level and the chunk size, never on the threads or on how the
// writer's pieces fall. The writer waits while a few chunks are queued, so the
// text is never held whole. Either side may stop early: a cancelled pipe
// refuses the writer's text, and a writer that failed ends the reader's
// stream with an error. Internal to the library.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace VkDAI::detail {

class DeflatePipe {
 public:
  static constexpr std::size_t kChunk = 256 << 10;

  DeflatePipe(int level, unsigned threads, std::size_t chunk = kChunk);
  DeflatePipe(const DeflatePipe&) = delete;
  DeflatePipe& operator=(const DeflatePipe&) = delete;
  ~DeflatePipe();

  // Writer side. push() is false once the reader cancelled.
  bool push(const char* data, std::size_t size);
  // The end of the text; failed says the writer did not finish it.
  void close(bool failed);

  // Reader side: up to size bytes of the stream; 0 at its end, -1 when the
  // writer or the compression failed.
  long long read(char* buffer, std::size_t size);
  // The reader takes no more: a waiting or later push() answers false.
  void cancel();
  // Once read() answered 0: the CRC-32 and the size of the whole text.
  std::uint32_t textCrc() const { return m_crc; }
  std::uint64_t textSize() const { return m_size; }

 private:
  struct Chunk {
    std::string text;
    std::string dictionary;  // the end of the text before it
    bool last = false;
    enum class State { kWaiting, kDeflating, kDone, kFailed } state = State::kWaiting;
    std::string deflated;
    std::uint32_t crc = 0;
    std::size_t textSize = 0;
  };

  bool submit(bool last);
  void work();
  Chunk* nextWaiting();

  const int m_level;
  const unsigned m_threads;  // at most
  const std::size_t m_chunkSize;
  const std::size_t m_queueLimit;  // chunks queued or being read at most
  // The writer's own: the chunk being filled and the end of the one before.
  std::string m_filling;
  std::string m_tail;

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<Chunk> m_chunks;  // in text order; the reader takes the front
  std::size_t m_offset = 0;    // bytes of the front chunk's stream already read
  std::uint32_t m_crc = 0;
  std::uint64_t m_size = 0;
  bool m_closed = false;
  bool m_failed = false;
  bool m_cancelled = false;
  bool m_stopping = false;
  // Started as the chunks come, so that a short text needs one thread.
  std::vector<std::thread> m_workers;
  unsigned m_idle = 0;
};

}  // namespace VkDAI::detail
