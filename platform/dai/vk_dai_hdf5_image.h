#pragma once
// The HDF5 library's image of a file it builds in memory (its "core"
// driver without a backing store), read where the library keeps it: the
// image is allocated through callbacks that remember where it is, so the
// writer puts it on the disk without a copy of its own. Internal to the
// library.

#include <hdf5.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace VkDAI::detail {

class CoreImage {
 public:
  CoreImage() = default;
  CoreImage(const CoreImage&) = delete;
  CoreImage& operator=(const CoreImage&) = delete;

  // Makes the file access list build files in memory, growing by increment,
  // in memory this object sees. False when the library refused.
  bool use(hid_t fileAccess, std::size_t increment);
  // The open, flushed file's bytes as H5Fget_file_image gives them, in two
  // pieces: the start of the superblock, copied, with its marks of a file
  // open for writing cleared as the library clears them, and the rest where
  // the library keeps it (valid while the file is open). False when the
  // library cannot tell the file's size.
  bool bytes(hid_t file, std::string& head, std::string_view& rest) const;

 private:
  static void* allocate(std::size_t size, H5FD_file_image_op_t op, void* self);
  static void* copy(void* to, const void* from, std::size_t size, H5FD_file_image_op_t op, void* self);
  static void* reallocate(void* data, std::size_t size, H5FD_file_image_op_t op, void* self);
  static herr_t release(void* data, H5FD_file_image_op_t op, void* self);

  void* m_data = nullptr;
  std::size_t m_size = 0;
};

}  // namespace VkDAI::detail
