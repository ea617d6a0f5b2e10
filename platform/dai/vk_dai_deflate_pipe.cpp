/*
 * Compresses text through one ordered queue of chunks: push() fills a chunk on the writer's
 * thread, submit() queues it, workers deflate the chunks side by side, and read() drains them from
 * the front. One mutex guards the queue and its flags, and one condition variable wakes writer,
 * workers and reader alike, so each of them checks its own condition again after waking.
 */
#include "dai/vk_dai_deflate_pipe.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace VkDAI::detail {

namespace {

// Deflate reaches back 32 KiB at most.
constexpr std::size_t kWindow = 32 << 10;

// A raw deflate stream (no zlib header: the archive frames it) kept for every
// chunk a thread compresses.
class Deflater {
 public:
  explicit Deflater(int level) {
    // Negative window bits ask zlib for a raw stream; 15 stands for a window of 2^15 bytes, the
    // same 32 KiB as kWindow.
    m_ready = deflateInit2(&m_stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  ~Deflater() {
    if (m_ready) deflateEnd(&m_stream);
  }

  // The chunk's stream into out; false when zlib failed.
  bool run(const std::string& text, const std::string& dictionary, bool last, std::string& out) {
    // The reset keeps zlib's memory but drops the history, so the dictionary has to be set again
    // for each chunk, before any input.
    if (!m_ready || deflateReset(&m_stream) != Z_OK) return false;
    if (!dictionary.empty() &&
        deflateSetDictionary(&m_stream, reinterpret_cast<const Bytef*>(dictionary.data()),
                             static_cast<uInt>(dictionary.size())) != Z_OK) {
      return false;
    }
    // The bound holds for a finished stream; a sync flush adds its empty block.
    out.resize(deflateBound(&m_stream, static_cast<uLong>(text.size())) + 16);
    m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    m_stream.avail_in = static_cast<uInt>(text.size());
    std::size_t written = 0;
    for (;;) {
      m_stream.next_out = reinterpret_cast<Bytef*>(out.data() + written);
      m_stream.avail_out = static_cast<uInt>(out.size() - written);
      const int rc = deflate(&m_stream, last ? Z_FINISH : Z_SYNC_FLUSH);
      written = out.size() - m_stream.avail_out;
      if (rc == Z_STREAM_ERROR) return false;
      // A full output buffer after a sync flush may mean that more is pending, so the flush counts
      // as done only when room is left over.
      const bool complete = last ? rc == Z_STREAM_END : m_stream.avail_out > 0 && m_stream.avail_in == 0;
      if (complete) break;
      out.resize(2 * out.size());
    }
    out.resize(written);
    return true;
  }

 private:
  z_stream m_stream{};
  bool m_ready = false;
};

}  // namespace

// The queue limit leaves work waiting beyond what the workers hold: 4 threads give 10 chunks, and
// 0 threads count as one and give 4.
DeflatePipe::DeflatePipe(int level, unsigned threads, std::size_t chunk)
    : m_level(level),
      m_threads(std::max(threads, 1u)),
      m_chunkSize(chunk),
      m_queueLimit(2 * std::max(threads, 1u) + 2) {
  m_filling.reserve(m_chunkSize);
}

DeflatePipe::~DeflatePipe() {
  {
    const std::lock_guard lock(m_mutex);
    m_stopping = true;
    m_cancelled = true;
    m_changed.notify_all();
  }
  // Joined with the mutex released, since a worker needs it to see m_stopping; one in the middle
  // of a chunk finishes that chunk first.
  for (std::thread& worker : m_workers) worker.join();
}

bool DeflatePipe::push(const char* data, std::size_t size) {
  while (size) {
    // With chunks of 256 KiB, a push of 600 KiB into an empty pipe submits two and keeps 88 KiB
    // for the next push() or close().
    const std::size_t n = std::min(size, m_chunkSize - m_filling.size());
    m_filling.append(data, n);
    data += n;
    size -= n;
    if (m_filling.size() == m_chunkSize && !submit(false)) return false;
  }
  return true;
}

void DeflatePipe::close(bool failed) {
  // The last chunk ends the stream even when it is empty.
  if (!failed) submit(true);
  // Taken only now because submit() locks the same mutex itself.
  const std::lock_guard lock(m_mutex);
  m_closed = true;
  m_failed = failed;
  m_changed.notify_all();
}

bool DeflatePipe::submit(bool last) {
  Chunk chunk;
  chunk.text = std::move(m_filling);
  // The old tail must move out before m_tail is refilled from this chunk, whose end becomes the
  // next chunk's dictionary.
  chunk.dictionary = std::move(m_tail);
  chunk.last = last;
  const std::size_t kept = std::min(chunk.text.size(), kWindow);
  m_tail.assign(chunk.text, chunk.text.size() - kept, kept);
  m_filling = std::string();
  m_filling.reserve(m_chunkSize);
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [this] { return m_cancelled || m_chunks.size() < m_queueLimit; });
  if (m_cancelled) return false;
  m_chunks.push_back(std::move(chunk));
  // A thread is added only when no worker is waiting for work; the new one blocks on the mutex
  // until this call lets go of it.
  if (m_idle == 0 && m_workers.size() < m_threads) m_workers.emplace_back([this] { work(); });
  m_changed.notify_all();
  return true;
}

DeflatePipe::Chunk* DeflatePipe::nextWaiting() {
  // The oldest waiting chunk goes first, as the reader can't pass the front.
  for (Chunk& chunk : m_chunks) {
    if (chunk.state == Chunk::State::kWaiting) return &chunk;
  }
  return nullptr;
}

void DeflatePipe::work() {
  Deflater deflater(m_level);
  std::unique_lock lock(m_mutex);
  for (;;) {
    Chunk* chunk = nullptr;
    ++m_idle;
    m_changed.wait(lock, [&] { return m_stopping || (chunk = nextWaiting()) != nullptr; });
    --m_idle;
    if (m_stopping) return;
    // Marked under the lock, so that no other worker picks the same chunk once the mutex is
    // released.
    chunk->state = Chunk::State::kDeflating;
    lock.unlock();
    // The deque keeps the chunk in place while others come and go: the
    // reader takes a chunk only once it is done.
    const bool ok = deflater.run(chunk->text, chunk->dictionary, chunk->last, chunk->deflated);
    chunk->crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(chunk->text.data()), static_cast<uInt>(chunk->text.size())));
    chunk->textSize = chunk->text.size();
    // Frees the text early; the reader needs only its CRC and length from here on.
    chunk->text = std::string();
    chunk->dictionary = std::string();
    lock.lock();
    chunk->state = ok ? Chunk::State::kDone : Chunk::State::kFailed;
    m_changed.notify_all();
  }
}

long long DeflatePipe::read(char* buffer, std::size_t size) {
  std::unique_lock lock(m_mutex);
  const auto ready = [this] {
    if (m_chunks.empty()) return m_closed;
    const Chunk::State state = m_chunks.front().state;
    return state == Chunk::State::kDone || state == Chunk::State::kFailed;
  };
  m_changed.wait(lock, ready);
  // A writer's failure shows only after the chunks queued before it have been read.
  if (m_chunks.empty()) return m_failed ? -1 : 0;
  Chunk& front = m_chunks.front();
  // The failed chunk stays at the front, so later reads answer -1 too.
  if (front.state == Chunk::State::kFailed) return -1;
  // A chunk's stream is never empty (a sync flush alone writes 4 bytes), so
  // 0 comes only at the end.
  const std::size_t n = std::min(size, front.deflated.size() - m_offset);
  std::memcpy(buffer, front.deflated.data() + m_offset, n);
  m_offset += n;
  if (m_offset == front.deflated.size()) {
    // Joins the chunk's CRC to that of the text before it from the length alone; this relies on
    // chunks leaving in text order.
    m_crc = static_cast<std::uint32_t>(crc32_combine(m_crc, front.crc, static_cast<z_off_t>(front.textSize)));
    m_size += front.textSize;
    m_chunks.pop_front();
    m_offset = 0;
    // Wakes a writer held back by the queue limit.
    m_changed.notify_all();
  }
  return static_cast<long long>(n);
}

void DeflatePipe::cancel() {
  const std::lock_guard lock(m_mutex);
  // Only submit() looks at this flag; workers go on with the chunks already queued.
  m_cancelled = true;
  m_changed.notify_all();
}

}  // namespace VkDAI::detail
