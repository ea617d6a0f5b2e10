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
#include <vector>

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
  const std::vector<std::byte>& bytes() const { return m_bytes; }
  bool empty() const { return m_used == 0; }

  // Turns a reference made by add() into one to the block placed at
  // address; a cell that refers to nothing (all zeros) stays so.
  static void placed(std::byte* cell, std::uint64_t address);

 private:
  void closeCollection();

  std::vector<std::byte> m_bytes;  // may run past m_used: room handed out
  std::size_t m_used = 0;
  std::size_t m_collection = 0;  // where the open collection starts
  std::uint16_t m_objects = 0;   // in the open collection
  bool m_open = false;
};

}  // namespace VkDAI::detail
