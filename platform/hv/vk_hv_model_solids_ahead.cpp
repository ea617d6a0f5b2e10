#include "hv/vk_hv_model_solids_ahead.h"

#include <algorithm>
#include <new>
#include <system_error>

#include "hv/vk_hv_model_geometry.h"

VkHvModelSolidsAhead::VkHvModelSolidsAhead(const VkHvModelReadContext& context,
                                           const VkHvJsonDocument& document, unsigned threads)
    : m_context(context), m_document(document) {
  const VkHvJsonCursor root(document);
  const VkHvJsonCursor elements = root["elements"];
  m_elementCount = elements.size();
  const std::size_t blocks = (m_elementCount + kBlockElements - 1) / kBlockElements;
  // A thread costs more to start than a block or two of solids.
  if (threads == 0 || blocks < 2) return;
  m_blocks = std::make_unique<Block[]>(blocks);
  m_blockStarts.reserve(blocks);
  VkHvJsonDocument::Node element = document.firstChild(elements.node());
  for (std::size_t i = 0; i < m_elementCount; ++i, element = document.next(element)) {
    if (i % kBlockElements == 0) m_blockStarts.push_back(element);
  }
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, blocks));
  try {
    for (unsigned t = 0; t < threads; ++t) m_threads.emplace_back([this] { work(); });
  } catch (const std::system_error&) {
    // Fewer threads than asked for: those that started make every block.
  }
  // Without a thread no block gets done: the reader makes every solid itself.
  if (m_threads.empty()) m_blockStarts.clear();
}

VkHvModelSolidsAhead::~VkHvModelSolidsAhead() {
  m_stop.store(true, std::memory_order_relaxed);
  for (std::thread& thread : m_threads) thread.join();
}

void VkHvModelSolidsAhead::work() {
  // The reader's path to each item, so that a message names it alike.
  const VkHvJsonCursor root = VkHvJsonCursor::forThread(m_document);
  const VkHvJsonCursor elements = root["elements"];
  for (;;) {
    const std::size_t b = m_nextBlock.fetch_add(1, std::memory_order_relaxed);
    if (b >= m_blockStarts.size() || m_stop.load(std::memory_order_relaxed)) return;
    Block& block = m_blocks[b];
    makeBlock(b, elements, block.made);
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      block.done.store(true, std::memory_order_release);
    }
    m_blockDone.notify_all();
  }
}

void VkHvModelSolidsAhead::makeBlock(std::size_t block, const VkHvJsonCursor& elements,
                                     std::vector<Made>& made) const {
  const std::size_t end = std::min(m_elementCount, (block + 1) * kBlockElements);
  for (std::size_t e = block * kBlockElements; e < end && !m_stop.load(std::memory_order_relaxed); ++e) {
    // Whatever is not plainly a solid item is left to the reader, which
    // refuses it where it should; so is what is left when memory runs out.
    try {
      const VkHvJsonCursor entry = elements.at(e);
      if (!entry.isObject()) continue;
      const auto geometry = entry.optional("geometry");
      if (!geometry || !geometry->isArray()) continue;
      for (std::size_t i = 0; i < geometry->size(); ++i) {
        const VkHvJsonCursor item = geometry->at(i);
        if (!item.isObject()) continue;
        const auto kind = item.optional("kind");
        if (!kind || !kind->isText() || !vkhvIsSolidItemKind(kind->textView())) continue;
        Made solid{item.node(), nullptr, nullptr};
        try {
          solid.source = vkhvReadSolidItem(m_context, item, kind->textView());
        } catch (const std::bad_alloc&) {
          continue;  // the reader tries again when it comes to the item
        } catch (...) {
          solid.error = std::current_exception();
        }
        made.push_back(std::move(solid));
      }
    } catch (...) {
      return;
    }
  }
}

VkHvGeometrySourcePtr VkHvModelSolidsAhead::take(VkHvJsonDocument::Node item) const {
  if (m_blockStarts.empty() || item < m_blockStarts.front()) return nullptr;
  const auto b = static_cast<std::size_t>(std::upper_bound(m_blockStarts.begin(), m_blockStarts.end(), item) -
                                          m_blockStarts.begin() - 1);
  Block& block = m_blocks[b];
  if (!block.done.load(std::memory_order_acquire)) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_blockDone.wait(lock, [&] { return block.done.load(std::memory_order_relaxed); });
  }
  const auto found =
      std::lower_bound(block.made.begin(), block.made.end(), item,
                       [](const Made& made, VkHvJsonDocument::Node node) { return made.item < node; });
  if (found == block.made.end() || found->item != item) return nullptr;
  if (found->error) std::rethrow_exception(found->error);
  return found->source;
}
