#include "dai/vk_dai_pages.h"

#include <sys/mman.h>

#include <algorithm>
#include <system_error>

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

void PageToucher::touch(const MappedPages& pages) {
  wait();
  try {
    m_thread = std::thread([pages] {
      // In steps: the kernel holds the process's map while it populates,
      // and the owner's own maps and unmaps meanwhile wait at most one step.
      constexpr std::size_t kStep = 1024 * 1024;
      for (std::size_t at = 0; at < pages.size; at += kStep) {
        if (::madvise(pages.bytes + at, std::min(kStep, pages.size - at), MADV_POPULATE_WRITE) != 0) return;
      }
    });
  } catch (const std::system_error&) {
    // No thread: the owner's writes fault the pages in, as they would without this.
  }
}

void PageToucher::wait() {
  if (m_thread.joinable()) m_thread.join();
}

void PagesAhead::start(const MappedPages& block) {
  wait();
  m_touchedTo = block.bytes;
  m_end = block.bytes + block.size;
  m_nextAt = UINTPTR_MAX;
  if (block.size >= kFrom) touchNext();
}

void PagesAhead::touchNext() {
  const std::size_t size = std::min(kWindow, static_cast<std::size_t>(m_end - m_touchedTo));
  m_toucher.touch(MappedPages{m_touchedTo, size});
  m_touchedTo += size;
  m_nextAt = m_touchedTo == m_end ? UINTPTR_MAX : reinterpret_cast<std::uintptr_t>(m_touchedTo - size / 2);
}

}  // namespace VkDAI::detail
