#pragma once
// Items made one after another on a thread of their own while the caller
// uses the last: the .h5 writer fills the next entity's table from the model
// while the library (which is not safe to call from two threads) writes the
// current one. The maker starts an item only once the last is taken, so no
// more than two are held: the one in use and the one made ahead. Where
// there is too little to make for a thread to pay (a small model), the items
// are made by next() itself. Internal to the library.

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace VkDAI::detail {

template <class T>
class MadeAhead {
 public:
  // make() gives the next item, or null after the last; it runs on the
  // thread alone (with ahead) or in next(), and what it throws is thrown
  // by next().
  MadeAhead(std::function<std::unique_ptr<T>()> make, bool ahead) : m_make(std::move(make)) {
    if (ahead) m_thread = std::thread([this] { run(); });
  }
  MadeAhead(const MadeAhead&) = delete;
  MadeAhead& operator=(const MadeAhead&) = delete;
  // Stops after the item being made, if any, and lets the thread go: a
  // caller that stops early (a failed write) leaves nothing running.
  ~MadeAhead() {
    if (!m_thread.joinable()) return;
    {
      const std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
  }

  // Waits for the next item; null after the last.
  std::unique_ptr<T> next() {
    if (!m_thread.joinable()) return m_done ? nullptr : makeInPlace();
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_ready || m_done; });
    if (m_ready) {
      // Taken under the lock: once the slot is free, the maker fills it.
      std::unique_ptr<T> item = std::move(m_item);
      m_ready = false;
      lock.unlock();
      m_changed.notify_all();
      return item;
    }
    if (m_failure) std::rethrow_exception(std::exchange(m_failure, nullptr));
    return nullptr;
  }

 private:
  std::unique_ptr<T> makeInPlace() {
    m_done = true;  // until an item comes: after a throw, the end
    std::unique_ptr<T> item = m_make();
    m_done = !item;
    return item;
  }

  void run() {
    try {
      for (;;) {
        {
          std::unique_lock lock(m_mutex);
          m_changed.wait(lock, [this] { return !m_ready || m_stop; });
          if (m_stop) break;
        }
        std::unique_ptr<T> item = m_make();
        if (!item) break;
        {
          const std::lock_guard lock(m_mutex);
          m_item = std::move(item);
          m_ready = true;
        }
        m_changed.notify_all();
      }
    } catch (...) {
      const std::lock_guard lock(m_mutex);
      m_failure = std::current_exception();
    }
    {
      const std::lock_guard lock(m_mutex);
      m_done = true;
    }
    m_changed.notify_all();
  }

  std::function<std::unique_ptr<T>()> m_make;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::unique_ptr<T> m_item;
  bool m_ready = false;
  bool m_done = false;
  bool m_stop = false;
  std::exception_ptr m_failure;
  std::thread m_thread;  // started once the rest is ready
};

}  // namespace VkDAI::detail
