#pragma once
// Ends a worker thread that waits on a condition for work or for the word to
// stop. The word is given under the lock the worker tests it with, so it is
// never lost between the worker's test and its wait; the worker is joined so
// that nothing of its owner is used once the owner goes. Internal to the
// library.

#include <condition_variable>
#include <mutex>
#include <thread>

namespace VkDAI::detail {

inline void stopAndJoin(std::thread& worker, std::mutex& mutex, std::condition_variable& changed,
                        bool& stop) {
  if (!worker.joinable()) return;
  {
    const std::lock_guard lock(mutex);
    stop = true;
  }
  changed.notify_all();
  worker.join();
}

}  // namespace VkDAI::detail
