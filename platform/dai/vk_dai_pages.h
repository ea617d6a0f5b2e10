#pragma once
// Memory for the model store's large blocks (arena chunks, the instance and
// back-reference tables), mapped from the system. Internal to the library.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <type_traits>

namespace VkDAI::detail {

struct MappedPages {
  std::byte* bytes;
  std::size_t size;
};

// Zeroed pages of the size; throws VkError(eOutOfMemory) when the system has
// none.
MappedPages mapPages(std::size_t size);
void unmapPages(const MappedPages& pages);
// The block grown to newSize with its content, moved where the system finds
// room. Its pages move as they are: nothing is copied, and what was touched
// is not touched again (a table that doubles in a copy takes the first touch
// of every page once more, a share of a big export). A null block is mapped.
MappedPages growPages(const MappedPages& pages, std::size_t newSize);

// Gives fresh pages their memory on a thread of its own, ahead of their
// owner's first writes: a first touch costs a few microseconds a page in
// this kind of machine (the host backs the page then), which the owner no
// longer waits for. The pages may be written meanwhile: the thread faults
// them in without writing (where the kernel cannot, it does nothing and
// the owner's writes fault them in as before). The owner waits before it
// moves or unmaps them.
class PageToucher {
 public:
  PageToucher() = default;
  ~PageToucher() { wait(); }
  PageToucher(const PageToucher&) = delete;
  PageToucher& operator=(const PageToucher&) = delete;

  // Starts on the pages, once the pages asked for before are done. Where no
  // thread can be started, nothing is done.
  void touch(const MappedPages& pages);
  void wait();

 private:
  std::thread m_thread;
};

// Touches a block that its owner writes from the start to the end, a window
// at a time just ahead of the writes: what is touched and never written (the
// end of the last block of a run) stays within a window.
class PagesAhead {
 public:
  // Blocks smaller than this are left to their owner's writes: a thread
  // costs more than their faults.
  static constexpr std::size_t kFrom = 4 * 1024 * 1024;
  static constexpr std::size_t kWindow = 8 * 1024 * 1024;

  // The block the owner writes next, from its start; the one before is
  // waited for and forgotten.
  void start(const MappedPages& block);
  // The owner's writes have come to at: the next window is touched once
  // they pass the middle of the last.
  void reached(const std::byte* at) {
    if (reinterpret_cast<std::uintptr_t>(at) >= m_nextAt) touchNext();
  }
  void wait() { m_toucher.wait(); }
  // The address whose write has reached() touch the next window;
  // UINTPTR_MAX when there is none.
  std::uintptr_t nextAt() const { return m_nextAt; }

 private:
  void touchNext();

  PageToucher m_toucher;
  std::byte* m_touchedTo = nullptr;
  std::byte* m_end = nullptr;
  std::uintptr_t m_nextAt = UINTPTR_MAX;
};

// A table of plain records that grows in place of a std::vector, its block
// grown by growPages and its new pages touched ahead.
template <class T>
class MappedTable {
  static_assert(std::is_trivially_copyable_v<T>, "mapped blocks hold plain records");

 public:
  MappedTable() = default;
  ~MappedTable() {
    m_ahead.wait();
    if (m_pages.bytes) unmapPages(m_pages);
  }
  MappedTable(const MappedTable&) = delete;
  MappedTable& operator=(const MappedTable&) = delete;

  std::size_t size() const { return m_size; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T* begin() { return data(); }
  T* end() { return data() + m_size; }

  // One test per record: whether it needs room, or its pages' touch ahead.
  void push_back(const T& record) {
    if (m_size >= m_lookFrom) makeRoom(m_size + 1);
    data()[m_size++] = record;
  }
  // Grows with copies of fill, or drops the records past the size.
  void resize(std::size_t size, const T& fill = T{}) {
    makeRoom(size);
    for (std::size_t i = m_size; i < size; ++i) data()[i] = fill;
    m_size = size;
  }

 private:
  T* data() const { return reinterpret_cast<T*>(m_pages.bytes); }
  std::size_t capacity() const { return m_pages.size / sizeof(T); }
  // Room for size records, the pages ahead of them touched when they reach
  // the next window.
  void makeRoom(std::size_t size) {
    if (size > capacity()) grow(size);
    m_ahead.reached(reinterpret_cast<const std::byte*>(data() + size));
    m_lookFrom = capacity();
    const std::uintptr_t at = m_ahead.nextAt(), base = reinterpret_cast<std::uintptr_t>(data());
    if (at == UINTPTR_MAX) return;
    // The first size whose records end at or past the address: the push
    // that makes it looks.
    const std::size_t reaching = at > base ? (at - base + sizeof(T) - 1) / sizeof(T) : 0;
    m_lookFrom = std::min(m_lookFrom, reaching > 0 ? reaching - 1 : 0);
  }
  void grow(std::size_t atLeast) {
    constexpr std::size_t kFirstBytes = 4096;
    std::size_t bytes = m_pages.size ? 2 * m_pages.size : kFirstBytes;
    while (bytes / sizeof(T) < atLeast) bytes *= 2;
    m_ahead.wait();
    const std::size_t oldSize = m_pages.size;
    m_pages = growPages(m_pages, bytes);
    m_ahead.start(MappedPages{m_pages.bytes + oldSize, bytes - oldSize});
  }

  MappedPages m_pages{nullptr, 0};
  PagesAhead m_ahead;
  std::size_t m_size = 0;
  // The size from which push_back looks: the table is full, or the record
  // reaches the next window to touch.
  std::size_t m_lookFrom = 0;
};

}  // namespace VkDAI::detail
