#include "dai/vk_dai_temp_files.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace VkDAI::detail {

namespace {

// More writes than this at once (an export writes one or two files) go
// unguarded rather than failing.
constexpr int kSlots = 32;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

static_assert(std::atomic<char*>::is_always_lock_free, "the signal handler reads the slots without locks");
std::atomic<char*> g_paths[kSlots];
struct sigaction g_before[kSignalCount];
std::once_flag g_installed;

// Only async-signal-safe calls here: unlink, sigaction, raise.
void removeListedFiles(int signal, siginfo_t* info, void* context) {
  for (int i = 0; i < kSignalCount; ++i) {
    if (kSignals[i] != signal) continue;
    const struct sigaction& before = g_before[i];
    // A handler of the process's own decides what the signal means; the
    // writes go on unless it ends the process.
    if (before.sa_flags & SA_SIGINFO) {
      if (before.sa_sigaction) before.sa_sigaction(signal, info, context);
      return;
    }
    if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
      before.sa_handler(signal);
      return;
    }
    for (std::atomic<char*>& slot : g_paths) {
      if (const char* path = slot.load()) ::unlink(path);
    }
    // The default action, once this handler returns and unblocks the signal.
    ::sigaction(signal, &before, nullptr);
    ::raise(signal);
  }
}

void installHandlers() {
  struct sigaction mine {};
  mine.sa_sigaction = removeListedFiles;
  mine.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&mine.sa_mask);
  for (int signal : kSignals) sigaddset(&mine.sa_mask, signal);
  for (int i = 0; i < kSignalCount; ++i) {
    if (::sigaction(kSignals[i], nullptr, &g_before[i]) != 0) continue;
    // A signal the process ignores (an export started under nohup) stays ignored.
    if (!(g_before[i].sa_flags & SA_SIGINFO) && g_before[i].sa_handler == SIG_IGN) continue;
    ::sigaction(kSignals[i], &mine, nullptr);
  }
}

}  // namespace

HeldSignals::HeldSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (int signal : kSignals) sigaddset(&held, signal);
  pthread_sigmask(SIG_BLOCK, &held, &m_before);
}

HeldSignals::~HeldSignals() {
  pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
}

TempFileGuard::TempFileGuard(const std::string& path) : m_slot(-1) {
  std::call_once(g_installed, installHandlers);
  char* copy = strdup(path.c_str());
  if (!copy) return;
  for (int i = 0; i < kSlots; ++i) {
    char* empty = nullptr;
    if (g_paths[i].compare_exchange_strong(empty, copy)) {
      m_slot = i;
      return;
    }
  }
  std::free(copy);
}

TempFileGuard::~TempFileGuard() {
  if (m_slot >= 0) std::free(g_paths[m_slot].exchange(nullptr));
}

}  // namespace VkDAI::detail
