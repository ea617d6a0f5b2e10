#pragma once
// The host's command line: a verb and its arguments, parsed into the request
// of that verb. Help, the version and command-line errors are answered while
// parsing; they leave only the exit code.

#include <string>
#include <variant>
#include <vector>

struct ExportRequest {
  static constexpr const char* kVerb = "export";
  std::string model;
  std::vector<std::string> assignments;  // "Key=Value", in the order given
  std::string output;                    // empty: not given
};

struct OptionsRequest {
  static constexpr const char* kVerb = "options";
};

struct RunRequest {
  static constexpr const char* kVerb = "run";
  std::vector<std::string> modules;
  std::string command;
  std::string model;  // empty: no model
};

struct SummaryRequest {
  static constexpr const char* kVerb = "summary";
  std::string model;
};

// What to do; an int when the command line has been answered already and
// the host exits with that code.
using HostRequest = std::variant<int, ExportRequest, OptionsRequest, RunRequest, SummaryRequest>;

// Parses the program's arguments. Help and the version go to standard
// output (exit code 0), errors to standard error (kExitUsage).
HostRequest parseHostCommandLine(int argc, const char* const* argv);
