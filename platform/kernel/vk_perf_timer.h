#pragma once
// A stopwatch on the monotonic clock: start, stop, read the seconds counted
// between them, reset.

#include <chrono>

class VkPerfTimerBase {
 public:
  static VkPerfTimerBase* createTiming();
  static void destroyTiming(VkPerfTimerBase* timer);

  void start();
  void stop();
  // Seconds between the last start and stop (up to now while running).
  double elapsedSeconds() const;
  void reset();

 private:
  VkPerfTimerBase() = default;
  using Clock = std::chrono::steady_clock;
  Clock::time_point m_start{};
  Clock::duration m_counted{};
  bool m_running = false;
};
