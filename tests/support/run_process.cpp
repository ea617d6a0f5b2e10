/*
 * Passes a child's input and output through files in a temporary directory: the shell redirects
 * the three streams, and the results are read once the child has ended. With no pipes, large
 * output cannot block it.
 */
#include "support/run_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A single quote closes the quoted text, adds an escaped quote and reopens it: it's becomes
// 'it'\''s'.
std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'') {
      q += "'\\''";
    } else {
      q += c;
    }
  }
  return q + "'";
}

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("vk-run-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
  std::filesystem::create_directories(dir);
  {
    // The temporary stream closes at the end of the statement, so the input is on disk before the
    // child starts.
    std::ofstream(dir / "in", std::ios::binary) << input;
  }
  std::string cmd = shellQuote(std::string(VK_BIN_DIR) + "/" + program);
  for (const auto& a : args) cmd += " " + shellQuote(a);
  cmd += " <" + shellQuote((dir / "in").string()) + " >" + shellQuote((dir / "out").string()) + " 2>" +
         shellQuote((dir / "err").string());
  ProcessResult r;
  const int status = std::system(cmd.c_str());
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = slurp(dir / "out");
  r.err = slurp(dir / "err");
  std::filesystem::remove_all(dir);
  return r;
}
