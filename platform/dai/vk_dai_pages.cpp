#include "dai/vk_dai_pages.h"

#include <sys/mman.h>

#include "kernel/vk_error.h"

namespace VkDAI::detail {

MappedPages mapPages(std::size_t size) {
  void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw VkError(eOutOfMemory);
  return MappedPages{static_cast<std::byte*>(p), size};
}

void unmapPages(const MappedPages& pages) {
  ::munmap(pages.bytes, pages.size);
}

MappedPages growPages(const MappedPages& pages, std::size_t newSize) {
  if (!pages.bytes) return mapPages(newSize);
  void* p = ::mremap(pages.bytes, pages.size, newSize, MREMAP_MAYMOVE);
  if (p == MAP_FAILED) throw VkError(eOutOfMemory);
  return MappedPages{static_cast<std::byte*>(p), newSize};
}

}  // namespace VkDAI::detail
