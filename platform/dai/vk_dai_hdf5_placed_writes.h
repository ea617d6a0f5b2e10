#pragma once
// Blocks of bytes put at places of the file by a thread of their own: the
// .h5 writer lays out each table's heap itself and only needs its address
// for the rows, so the system takes the block while the library writes the
// table. The blocks go in the order given; the writer waits while more
// than a few tables' worth is queued, so the heaps are never all held. A
// failed write is kept by the file (its first reason) and the blocks after
// it are dropped. Where the model is too small for a thread to pay, each
// block is written at once. Internal to the library.

#include <sys/types.h>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

#include "dai/vk_dai_atomic_file.h"
#include "dai/vk_dai_byte_block.h"

namespace VkDAI::detail {

class PlacedWrites {
 public:
  PlacedWrites(AtomicFile& file, bool onAThread);
  PlacedWrites(const PlacedWrites&) = delete;
  PlacedWrites& operator=(const PlacedWrites&) = delete;
  // Writes what is queued, then lets the thread go.
  ~PlacedWrites();

  // Queues the bytes for the offset; false once a write failed.
  bool write(off_t offset, ByteBlock bytes);
  // Waits until all that was queued is written; false when a write failed.
  bool finish();

 private:
  struct Block {
    off_t offset;
    ByteBlock bytes;
  };
  void run();

  AtomicFile& m_file;
  const bool m_onAThread;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<Block> m_queued;
  std::size_t m_queuedBytes = 0;  // of m_queued and the block being written
  bool m_stopping = false;
  std::thread m_thread;  // started with the first block
};

}  // namespace VkDAI::detail
