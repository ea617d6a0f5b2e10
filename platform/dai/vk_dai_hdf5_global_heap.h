#pragma once
// The texts and lists of one table as the HDF5 file holds them: objects in
// global heap collections, laid out in memory by the writer and written as
// one block, where the library would put each object into its heap one at a
// time. A row's variable-length cell in the file is a reference of 16 bytes:
// the length (bytes of a text, items of a list), the collection's address
// and the object's index in it. The block's address is known only once it
// is placed in the file, so the references carry the collection's offset in
// the block until placed() adds the address. Files made with the library's
// default creation list (8-byte addresses and lengths). Internal to the
// library.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "dai/vk_dai_byte_block.h"

namespace VkDAI::detail {

class GlobalHeapBlock {
 public:
  // The size of a variable-length cell in a row of the file.
  static constexpr std::size_t kReferenceSize = 16;

  // Room for the next object's bytes (at most bytes of them), valid until
  // the next call; the object exists once add() says how long it became.
  std::byte* room(std::size_t bytes);
  // Makes the object begun with room() size bytes long and writes its
  // reference into cell; length is what the reference tells readers.
  void add(std::size_t size, std::uint32_t length, std::byte* cell);

  // Ends the last collection; then bytes() is the block to place.
  void finish();
  const ByteBlock& bytes() const { return m_bytes; }
  // The finished block, handed to whoever puts it in the file; the heap
  // keeps its size for empty() and nothing else.
  ByteBlock takeBytes() { return std::move(m_bytes); }
  bool empty() const { return m_used == 0; }

  // Whether the block is one collection of the least size, with room to
  // spare: one a SharedHeapCollection may take instead.
  bool isOneSmallCollection() const;

  // Turns a reference made by add() into one to the block placed at
  // address, its objects numbered from firstIndex + 1 (a shared collection
  // took them); a cell that refers to nothing (all zeros) stays so.
  static void placed(std::byte* cell, std::uint64_t address, std::uint32_t firstIndex = 0);

 private:
  friend class SharedHeapCollection;
  void closeCollection();

  ByteBlock m_bytes;  // may run past m_used: room handed out
  std::size_t m_used = 0;
  std::size_t m_collection = 0;      // where the open collection starts
  std::uint16_t m_objects = 0;       // in the open collection, then in the last
  std::size_t m_lastObjectsEnd = 0;  // where the last collection's free space begins
  bool m_open = false;
};

// A collection of the least size that the small heaps of several tables
// share, as the library's tables share its collections: a table of a few
// texts would otherwise take a collection of its own, mostly free.
class SharedHeapCollection {
 public:
  bool begun() const { return m_begun; }
  // Whether the block is one small collection whose objects fit in what is
  // left of this one.
  bool fits(const GlobalHeapBlock& block) const;
  // Starts an empty collection, placed at address; the last one's bytes
  // must have been written.
  void begin(std::uint64_t address);
  // Moves the objects of a block that fits in, numbered after those here;
  // the firstIndex for GlobalHeapBlock::placed().
  std::uint32_t take(const GlobalHeapBlock& block);
  std::uint64_t address() const { return m_address; }
  // The collection as it stands, its free space marked.
  const std::vector<std::byte>& bytes();

 private:
  std::vector<std::byte> m_bytes;
  std::size_t m_used = 0;
  std::uint32_t m_objects = 0;
  std::uint64_t m_address = 0;
  bool m_begun = false;
};

}  // namespace VkDAI::detail
