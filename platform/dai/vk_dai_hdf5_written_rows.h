#pragma once
// Rows handed to the library already in the form the file holds them (their
// texts and lists as references into heap collections the writer placed
// itself, see vk_dai_hdf5_global_heap.h): while a WrittenRows lives, the
// library copies rows of the type newWrittenRowType() makes into a dataset
// of any compound type of the same size, converting nothing, where it would
// convert each row and put each text and list into its heap one at a time.
// A size that differs (rows laid out unlike the file) finds no conversion,
// and the write fails. Internal to the library.

#include <hdf5.h>

#include <cstddef>

namespace VkDAI::detail {

class WrittenRows {
 public:
  WrittenRows();
  WrittenRows(const WrittenRows&) = delete;
  WrittenRows& operator=(const WrittenRows&) = delete;
  ~WrittenRows();
  // False when the library refused the conversion.
  bool valid() const { return m_registered; }

 private:
  bool m_registered = false;
};

// The memory type of rows of rowSize bytes in the file's form; the caller
// closes it.
hid_t newWrittenRowType(std::size_t rowSize);

}  // namespace VkDAI::detail
