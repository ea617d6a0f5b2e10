#include "dai/vk_dai_step_data.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "dai/vk_dai_model_store.h"
#include "dai/vk_dai_step_text.h"
#include "dai/vk_dai_step_writer.h"

namespace VkDAI::detail {

namespace {

// The formatting is a few per cent of an export; more threads than this
// mostly wait for the one that hands the text on and for the disk.
constexpr unsigned kMostWorkers = 4;
// Below this many instances (a few megabytes of text, a few milliseconds to
// format) starting threads costs about what they save.
constexpr std::uint32_t kThreadsFrom = 50000;
// About half a megabyte of text: few enough blocks that handing one over is
// rare, small enough that the threads start at once and end together.
constexpr std::uint32_t kBlockInstances = 4096;
// Blocks formatted ahead of the one being appended, per thread: one being
// formatted and one waiting.
constexpr unsigned kSlotsPerWorker = 2;

void appendInstanceLine(TextOut& out, const Model& model, std::uint32_t handle, StoredTextForms& forms) {
  const ModelStore& store = model.store();
  const Record& r = *store.record(handle);
  if (r.state != RecordState::kLive) return;
  const Entity& entity = store.entityOf(r);
  appendInstanceName(out, handle);
  out.put('=');
  out.append(entity.stepName());
  out.put('(');
  for (unsigned i = 0; i < entity.attributeCount(); ++i) {
    if (i) out.put(',');
    appendStepValue(out, model, r.attributes[i], &forms);
  }
  out.append(");\n");
}

void appendLines(TextOut& out, const Model& model, std::uint32_t first, std::uint32_t last,
                 StoredTextForms& forms) {
  for (std::uint32_t handle = first; handle <= last && out.good(); ++handle) {
    appendInstanceLine(out, model, handle, forms);
  }
}

// The blocks of instance numbers, block b being 1 + b * size onwards, each
// formatted by whichever thread takes it next into the slot b % slots, and
// appended from there in order. A slot is handed between the thread that
// formats into it and the one that appends from it under the mutex, so its
// text is never touched by both at once.
class ParallelLines {
 public:
  ParallelLines(const Model& model, const StepDataThreads& threads)
      : m_model(model),
        m_blockSize(threads.blockInstances),
        m_blocks(static_cast<std::uint32_t>(
            (std::uint64_t{model.store().lastHandle()} + threads.blockInstances - 1) /
            threads.blockInstances)),
        m_slotCount(kSlotsPerWorker * threads.workers),
        m_slots(std::make_unique<Slot[]>(m_slotCount)) {
    for (unsigned i = 0; i < m_slotCount; ++i) m_slots[i].block = i;
  }
  ParallelLines(const ParallelLines&) = delete;
  ParallelLines& operator=(const ParallelLines&) = delete;
  ~ParallelLines() { stop(); }

  // Starts the formatting threads; false when the system gave none (the
  // text is then made without them).
  bool start(unsigned workers) {
    m_threads.reserve(workers);
    try {
      for (unsigned i = 0; i < workers; ++i) m_threads.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      // Those started take every block between them.
    }
    return !m_threads.empty();
  }

  bool appendTo(TextOut& out) {
    for (std::uint32_t block = 0; block < m_blocks && out.good(); ++block) {
      Slot& slot = m_slots[block % m_slotCount];
      {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_failure || (slot.block == block && slot.ready); });
        if (m_failure) break;
      }
      for (Piece& piece : slot.pieces) {
        out.handOver(piece.bytes, piece.size);
        slot.spare.push_back(std::move(piece.bytes));
      }
      slot.pieces.clear();
      {
        const std::lock_guard lock(m_mutex);
        slot.ready = false;
        slot.block = block + m_slotCount;
      }
      m_changed.notify_all();
    }
    stop();
    if (m_failure) std::rethrow_exception(m_failure);
    return out.good();
  }

 private:
  struct Piece {
    std::unique_ptr<char[]> bytes;
    std::size_t size;
  };
  // A block's text is made in buffers of the sink's size that are handed on
  // to the sink as they are, not copied into its own: the text is made once
  // and moved to the file by the buffer.
  struct Slot {
    Slot() : text([this](std::unique_ptr<char[]>& piece, std::size_t size) { return keep(piece, size); }) {}
    // Leaves a spare buffer in place of the piece kept.
    bool keep(std::unique_ptr<char[]>& piece, std::size_t size) {
      std::unique_ptr<char[]> next;
      if (spare.empty()) {
        next = std::make_unique_for_overwrite<char[]>(TextOut::kChunk);
      } else {
        next = std::move(spare.back());
        spare.pop_back();
      }
      pieces.push_back(Piece{nullptr, size});
      pieces.back().bytes = std::move(piece);
      piece = std::move(next);
      return true;
    }

    std::vector<Piece> pieces;                   // the block's text, in order
    std::vector<std::unique_ptr<char[]>> spare;  // buffers given back, kept for the next blocks
    TextOut text;
    std::uint32_t block = 0;  // the block it is for next
    bool ready = false;
  };

  void work() {
    try {
      StoredTextForms forms;
      for (;;) {
        const std::uint32_t block = m_nextBlock.fetch_add(1, std::memory_order_relaxed);
        if (block >= m_blocks) return;
        Slot& slot = m_slots[block % m_slotCount];
        {
          std::unique_lock lock(m_mutex);
          m_changed.wait(lock, [&] { return m_stopping || slot.block == block; });
          if (m_stopping) return;
        }
        const std::uint64_t first = 1 + std::uint64_t{block} * m_blockSize;
        const std::uint64_t last =
            std::min<std::uint64_t>(m_model.store().lastHandle(), first + m_blockSize - 1);
        appendLines(slot.text, m_model, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last),
                    forms);
        slot.text.finish();
        {
          const std::lock_guard lock(m_mutex);
          slot.ready = true;
        }
        m_changed.notify_all();
      }
    } catch (...) {
      const std::lock_guard lock(m_mutex);
      if (!m_failure) m_failure = std::current_exception();
      m_stopping = true;
      m_changed.notify_all();
    }
  }

  void stop() {
    {
      const std::lock_guard lock(m_mutex);
      m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads) {
      if (thread.joinable()) thread.join();
    }
  }

  const Model& m_model;
  const std::uint32_t m_blockSize;
  const std::uint32_t m_blocks;
  const unsigned m_slotCount;
  std::unique_ptr<Slot[]> m_slots;
  std::atomic<std::uint32_t> m_nextBlock{0};
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_stopping = false;
  std::exception_ptr m_failure;  // what a formatting thread threw
  std::vector<std::thread> m_threads;
};

}  // namespace

StepDataThreads stepDataThreadsFor(std::uint32_t instanceNumbers) {
  const unsigned cores = std::thread::hardware_concurrency();
  if (instanceNumbers < kThreadsFrom || cores < 2) return {};
  return {std::min(kMostWorkers, cores - 1), kBlockInstances};
}

bool appendStepData(TextOut& out, const Model& model, const StepDataThreads& threads) {
  const std::uint32_t last = model.store().lastHandle();
  if (threads.workers > 0 && last > threads.blockInstances) {
    ParallelLines lines(model, threads);
    if (lines.start(threads.workers)) return lines.appendTo(out);
  }
  StoredTextForms forms;
  appendLines(out, model, 1, last, forms);
  return out.good();
}

}  // namespace VkDAI::detail
