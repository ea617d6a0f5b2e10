#pragma once
// The temporary files of writes in progress, removed when the process is
// interrupted or told to end (SIGINT, SIGTERM, SIGHUP): an export stopped
// by Ctrl-C or by a kill would otherwise leave a file of up to the output's
// size beside its target. On the first file the writers install a handler
// of these signals (not of one the process ignores). Where the signal's
// default action would end the process, the handler removes every file
// still listed and then lets it end the process with the signal; where the
// process has a handler of its own, that handler runs instead and decides
// (the writes go on if it returns).
// A signal handler can only reach state of the whole process, so the list is
// that: a fixed number of slots that the handler reads without locks.
// Internal to the library.

#include <signal.h>

#include <string>

namespace VkDAI::detail {

// Holds the three signals back in the calling thread while it lives, so that
// a temporary file can be made and listed with no signal in between.
class HeldSignals {
 public:
  HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;
  ~HeldSignals();

 private:
  sigset_t m_before;
};

class TempFileGuard {
 public:
  // Lists the path for removal on those signals (when a slot is free).
  explicit TempFileGuard(const std::string& path);
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;
  // Takes the path off the list (the file is renamed or removed by then).
  ~TempFileGuard();

 private:
  int m_slot;
};

}  // namespace VkDAI::detail
