#pragma once
// Runs a program of the build as a separate process, feeding it a text on
// standard input and collecting what it prints, for tests of whole programs.

#include <string>
#include <vector>

struct ProcessResult {
  int exitCode = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs VK_BIN_DIR/<program> with the arguments; the arguments are quoted for
// the shell, so they may hold blanks and quotes.
ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = {});
