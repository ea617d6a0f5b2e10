#pragma once
// The solids of the elements' extrusion and sweep items, made on a few
// threads ahead of the model reader. Such an item depends on nothing but its
// own JSON and the file's units, and making its solid (the profile's checks)
// is most of the work of reading a building: the threads take the elements
// a block at a time, in file order, and the reader takes each solid where it
// would have made it, waiting for its block when the threads are behind.
// What an item's making raised is raised again when the reader takes the
// item, so that the reader fails on the first fault in file order with the
// message it would have given itself. An item the threads did not make (not
// plainly an object with a "kind" of "extrusion" or "sweep") is read by the
// reader as before.
//
// The threads read the document through cursors that leave its look-up
// caches alone (VkHvJsonCursor::forThread) and the context only through its
// const readers of units; each block's solids are written by one thread and
// read by the reader only once the block is marked done.

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "hv/vk_hv_geometry_source.h"
#include "hv/vk_hv_model_read_context.h"

class VkHvModelSolidsAhead {
 public:
  // Starts threads on the "elements" of the document (an array), unless
  // there are too few elements to be worth it.
  VkHvModelSolidsAhead(const VkHvModelReadContext& context, const VkHvJsonDocument& document,
                       unsigned threads);
  // Stops the threads once they finish the item at hand.
  ~VkHvModelSolidsAhead();
  VkHvModelSolidsAhead(const VkHvModelSolidsAhead&) = delete;
  VkHvModelSolidsAhead& operator=(const VkHvModelSolidsAhead&) = delete;

  // The solid made for the item at the node, once its block is done; throws
  // what making it threw. Null when the threads did not make the item.
  VkHvGeometrySourcePtr take(VkHvJsonDocument::Node item) const;

  // The elements a thread takes at a time.
  static constexpr std::size_t kBlockElements = 64;

 private:
  struct Made {
    VkHvJsonDocument::Node item;
    VkHvGeometrySourcePtr source;
    std::exception_ptr error;
  };
  struct Block {
    std::vector<Made> made;  // in file order
    std::atomic<bool> done{false};
  };

  void work();
  void makeBlock(std::size_t block, const VkHvJsonCursor& elements, std::vector<Made>& made) const;

  const VkHvModelReadContext& m_context;
  const VkHvJsonDocument& m_document;
  std::size_t m_elementCount = 0;
  // The node of the first element of each block, for finding an item's block.
  std::vector<VkHvJsonDocument::Node> m_blockStarts;
  std::unique_ptr<Block[]> m_blocks;
  std::atomic<std::size_t> m_nextBlock{0};
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_blockDone;
  std::vector<std::thread> m_threads;
};
