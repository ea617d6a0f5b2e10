#pragma once
// Items made ahead on threads of their own while the caller uses them one
// after another, in their order: the .h5 writer fills the next entities'
// tables from the model while the library (which is not safe to call from
// two threads) writes the current one. Most tables are small and each takes
// one thread, so several are made at once; a thread starts an item only
// while fewer than `threads` are made or being made ahead of the one the
// caller took last, so that no more than threads + 1 are held. Where there
// is too little to make for a thread to pay (a small model), the items are
// made by next() itself. Internal to the library.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "dai/vk_dai_stop_thread.h"

namespace VkDAI::detail {

template <class T>
class MadeAhead {
 public:
  // make(k) gives item k of count; it runs on the threads (none: in
  // next()), for several k at once, and what it throws is thrown by next()
  // in the place of item k.
  MadeAhead(std::size_t count, std::function<std::unique_ptr<T>(std::size_t)> make, unsigned threads)
      : m_make(std::move(make)), m_slots(count), m_ahead(threads) {
    for (unsigned k = 0; k < threads && k < count; ++k) m_threads.emplace_back([this] { run(); });
  }
  MadeAhead(const MadeAhead&) = delete;
  MadeAhead& operator=(const MadeAhead&) = delete;
  // Starts no more items, waits for those being made and lets the threads
  // go: a caller that stops early (a failed write) leaves nothing running.
  ~MadeAhead() {
    for (std::thread& thread : m_threads) stopAndJoin(thread, m_mutex, m_changed, m_stop);
  }

  // Waits for the next item; null after the last, and after a throw.
  std::unique_ptr<T> next() {
    if (m_given == m_slots.size()) return nullptr;
    Slot& slot = m_slots[m_given];
    if (m_threads.empty()) {
      const std::size_t k = m_given;
      m_given = m_slots.size();  // until the item comes: after a throw, the end
      std::unique_ptr<T> item = m_make(k);
      m_given = k + 1;
      return item;
    }
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return slot.made; });
    std::unique_ptr<T> item = std::move(slot.item);
    const std::exception_ptr failure = std::exchange(slot.failure, nullptr);
    // After a throw the end: the threads start nothing more.
    m_given = failure ? m_slots.size() : m_given + 1;
    if (failure) m_stop = true;
    lock.unlock();
    m_changed.notify_all();
    if (failure) std::rethrow_exception(failure);
    return item;
  }

 private:
  struct Slot {
    std::unique_ptr<T> item;
    std::exception_ptr failure;
    bool made = false;
  };

  void run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
      m_changed.wait(
          lock, [this] { return m_stop || m_started == m_slots.size() || m_started < m_given + m_ahead; });
      if (m_stop || m_started == m_slots.size()) return;
      const std::size_t k = m_started++;
      lock.unlock();
      std::unique_ptr<T> item;
      std::exception_ptr failure;
      try {
        item = m_make(k);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      m_slots[k].item = std::move(item);
      m_slots[k].failure = failure;
      m_slots[k].made = true;
      m_changed.notify_all();
    }
  }

  std::function<std::unique_ptr<T>(std::size_t)> m_make;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<Slot> m_slots;  // item k in slot k, under the mutex while threads run
  const std::size_t m_ahead;  // items started and not yet taken, at most
  std::size_t m_started = 0;  // under the mutex
  std::size_t m_given = 0;    // the next to give; under the mutex while threads run
  bool m_stop = false;
  std::vector<std::thread> m_threads;  // started once the rest is ready
};

}  // namespace VkDAI::detail
