#include "dai/vk_dai_hdf5_placed_writes.h"

#include <algorithm>

#include "dai/vk_dai_stop_thread.h"

namespace VkDAI::detail {

namespace {

// A few large tables' heaps: beyond that the writer waits for the disk
// rather than hold more.
constexpr std::size_t kMostQueuedBytes = 64 << 20;
// The system lets one call at a time write into a file, for as long as the
// call takes: a large heap goes in pieces, so that the library's writes of
// the table's rows, on the writer's thread, come in between.
constexpr std::size_t kWritePiece = 1 << 20;

}  // namespace

PlacedWrites::PlacedWrites(AtomicFile& file, bool onAThread) : m_file(file), m_onAThread(onAThread) {}

PlacedWrites::~PlacedWrites() {
  stopAndJoin(m_thread, m_mutex, m_changed, m_stopping);
}

bool PlacedWrites::write(off_t offset, ByteBlock bytes) {
  if (!m_onAThread) return m_file.writeAt(reinterpret_cast<const char*>(bytes.data()), bytes.size(), offset);
  if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
  std::unique_lock lock(m_mutex);
  // One block larger than the bound still goes, alone.
  m_changed.wait(lock, [&] {
    return m_file.failed() || m_queuedBytes == 0 || m_queuedBytes + bytes.size() <= kMostQueuedBytes;
  });
  if (m_file.failed()) return false;
  m_queuedBytes += bytes.size();
  m_queued.push_back(Block{offset, std::move(bytes)});
  lock.unlock();
  m_changed.notify_all();
  return true;
}

bool PlacedWrites::finish() {
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [this] { return m_queuedBytes == 0; });
  return !m_file.failed();
}

void PlacedWrites::run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [this] { return m_stopping || !m_queued.empty(); });
    if (m_queued.empty()) return;
    Block block = std::move(m_queued.front());
    m_queued.pop_front();
    lock.unlock();
    // After a failure the rest is dropped: the file is discarded anyway.
    // What the library wrote before goes to the disk with each piece, so
    // that the commit's sync has little left.
    const auto* bytes = reinterpret_cast<const char*>(block.bytes.data());
    for (std::size_t at = 0; at < block.bytes.size(); at += kWritePiece) {
      const std::size_t size = std::min(kWritePiece, block.bytes.size() - at);
      if (!m_file.writeAt(bytes + at, size, block.offset + static_cast<off_t>(at))) break;
      m_file.startWriteBack();
    }
    const std::size_t written = block.bytes.size();
    block.bytes = {};  // freed before the writer is woken
    lock.lock();
    m_queuedBytes -= written;
    m_changed.notify_all();
  }
}

}  // namespace VkDAI::detail
