/*
 * Times a single interval: each start begins afresh and adds nothing to earlier ones.
 */
#include "kernel/vk_perf_timer.h"

VkPerfTimerBase* VkPerfTimerBase::createTiming() {
  return new VkPerfTimerBase();
}

void VkPerfTimerBase::destroyTiming(VkPerfTimerBase* timer) {
  delete timer;
}

void VkPerfTimerBase::start() {
  m_start = Clock::now();
  m_running = true;
}

void VkPerfTimerBase::stop() {
  // Without this check a second stop would stretch the interval to the later call.
  if (!m_running) return;
  m_counted = Clock::now() - m_start;
  m_running = false;
}

double VkPerfTimerBase::elapsedSeconds() const {
  const Clock::duration d = m_running ? Clock::now() - m_start : m_counted;
  return std::chrono::duration<double>(d).count();
}

void VkPerfTimerBase::reset() {
  m_counted = {};
  m_running = false;
}
