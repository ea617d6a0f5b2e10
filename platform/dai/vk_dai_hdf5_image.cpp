#include "dai/vk_dai_hdf5_image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace VkDAI::detail {

namespace {

// The list of callbacks is copied with the file access list: every copy
// refers to the same object, which outlives the file.
void* sameObject(void* self) {
  return self;
}
herr_t nothingToFree(void*) {
  return 0;
}

// Where the superblock (at the file's start: there is no user block) keeps
// its status flags: after the signature and the version, at an offset and of
// a size that depend on the version.
constexpr std::size_t kSignature = 8;
constexpr std::size_t kHead = 32;

}  // namespace

bool CoreImage::bytes(hid_t file, std::string& head, std::string_view& rest) const {
  const ssize_t size = H5Fget_file_image(file, nullptr, 0);
  if (size <= static_cast<ssize_t>(kHead) || static_cast<std::size_t>(size) > m_size) return false;
  const char* image = static_cast<const char*>(m_data);
  head.assign(image, kHead);
  const auto version = static_cast<unsigned char>(head[kSignature]);
  const std::size_t flags = kSignature + 1 + (version >= 2 ? 2 : 11);
  std::fill_n(head.begin() + static_cast<std::ptrdiff_t>(flags), version >= 2 ? 1 : 4, '\0');
  rest = std::string_view(image + kHead, static_cast<std::size_t>(size) - kHead);
  return true;
}

bool CoreImage::use(hid_t fileAccess, std::size_t increment) {
  H5FD_file_image_callbacks_t callbacks{};
  callbacks.image_malloc = allocate;
  callbacks.image_memcpy = copy;
  callbacks.image_realloc = reallocate;
  callbacks.image_free = release;
  callbacks.udata_copy = sameObject;
  callbacks.udata_free = nothingToFree;
  callbacks.udata = this;
  return H5Pset_fapl_core(fileAccess, increment, false) >= 0 &&
         H5Pset_file_image_callbacks(fileAccess, &callbacks) >= 0;
}

// The file's memory is made and grown by the operations on the file; the
// others handle an image given with the access list, which there is none of.
void* CoreImage::allocate(std::size_t size, H5FD_file_image_op_t op, void* self) {
  void* data = std::malloc(size);
  if (data && op == H5FD_FILE_IMAGE_OP_FILE_OPEN) {
    static_cast<CoreImage*>(self)->m_data = data;
    static_cast<CoreImage*>(self)->m_size = size;
  }
  return data;
}

void* CoreImage::copy(void* to, const void* from, std::size_t size, H5FD_file_image_op_t, void*) {
  return std::memcpy(to, from, size);
}

void* CoreImage::reallocate(void* data, std::size_t size, H5FD_file_image_op_t op, void* self) {
  void* moved = std::realloc(data, size);
  if (moved && op == H5FD_FILE_IMAGE_OP_FILE_RESIZE) {
    static_cast<CoreImage*>(self)->m_data = moved;
    static_cast<CoreImage*>(self)->m_size = size;
  }
  return moved;
}

herr_t CoreImage::release(void* data, H5FD_file_image_op_t, void* self) {
  auto& image = *static_cast<CoreImage*>(self);
  if (data == image.m_data) {
    image.m_data = nullptr;
    image.m_size = 0;
  }
  std::free(data);
  return 0;
}

}  // namespace VkDAI::detail
