#pragma once
// The host's exit codes, one meaning each, and the error that ends a verb
// with one of them.
//
// An export ends with the module's result code; the other verbs use the same
// codes where they mean the same thing. A command line the host cannot take
// has a code of its own (EX_USAGE of sysexits), so that a script tells a typo
// from a failed export.

#include <stdexcept>
#include <string>

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitNotWritten = 2;
inline constexpr int kExitNoDatabase = 3;
inline constexpr int kExitUsage = 64;

// Thrown by a verb for a failure it has put into words; the host prints the
// message after the verb's name on standard error and exits with the code.
class HostError : public std::runtime_error {
 public:
  HostError(int exitCode, const std::string& message) : std::runtime_error(message), m_exitCode(exitCode) {}
  int exitCode() const { return m_exitCode; }

 private:
  int m_exitCode;
};
