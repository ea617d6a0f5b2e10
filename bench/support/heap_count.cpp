/*
 * Replaces the global new and delete operators so that their memory passes through one pair of
 * functions, which keep a running total and its high-water mark in one shared count. Both sides
 * measure a block by its usable size, so a delete that is given no size still subtracts exactly
 * what was added.
 */
#include "support/heap_count.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace vkbench {

HeapCount& heap() {
  static HeapCount count;
  return count;
}

double peakResidentMB() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kilobytes: 204800 becomes 200.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

int quiet(const wchar_t*, ...) {
  return 0;
}

}  // namespace vkbench

namespace {

void* allocate(std::size_t size) {
  // malloc(0) may return null, which the operators would take for a failed allocation.
  void* p = std::malloc(size ? size : 1);
  if (!p) return nullptr;
  vkbench::HeapCount& h = vkbench::heap();
  h.current += malloc_usable_size(p);
  h.peak = std::max(h.peak, h.current);
  return p;
}

void release(void* p) noexcept {
  if (!p) return;
  // The size must be read while the block is still allocated.
  vkbench::heap().current -= malloc_usable_size(p);
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void operator delete(void* p) noexcept {
  release(p);
}
void operator delete[](void* p) noexcept {
  release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  release(p);
}
