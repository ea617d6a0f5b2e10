#pragma once
// The independent IFC checkers next to the checkout (IFC_TOOLS_DIR, given by
// the test's CMake target) run on a written STEP file.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_folder.h"

// Runs every checker on the file, strictly: every product with a
// representation must mesh. A finding fails the test; checkers that cannot
// run here (exit 77) mark it skipped, after the checks it has made so far.
// A checker named in skip ("validate", "webifc" or "ifcpp") is left out; the
// caller says why.
inline void expectCheckersFindNothing(const std::string& path, const std::string& skip = "") {
  const std::string tools = IFC_TOOLS_DIR;
  if (access((tools + "/ifc-check-all.sh").c_str(), X_OK) != 0)
    GTEST_SKIP() << "no IFC checkers at " << tools;
  const std::string log = path + ".checks.txt";
  const std::string skipped = skip.empty() ? std::string() : " --skip " + skip;
  const std::string command =
      tools + "/ifc-check-all.sh --strict" + skipped + " '" + path + "' >'" + log + "' 2>&1";
  const int rc = std::system(command.c_str());
  const int code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  if (code == 77)
    GTEST_SKIP() << "IFC checkers not available here (run ../shared/tools/setup.sh):\n" << readFile(log);
  EXPECT_EQ(code, 0) << "IFC checkers found problems in " << path << ":\n" << readFile(log);
}

// What ifc-geometry (next to the checkers) says of the file: its exit code
// (0 no problem, 1 problems, 77 could not run; -1 when the tool is missing)
// and the problem lines it printed.
struct GeometryFindings {
  int code = -1;
  std::vector<std::string> problems;
};

inline GeometryFindings runIfcGeometry(const std::string& path) {
  GeometryFindings findings;
  const std::string tool = std::string(IFC_TOOLS_DIR) + "/ifc-geometry/ifc-geometry";
  if (access(tool.c_str(), X_OK) != 0) return findings;
  const std::string log = path + ".geometry.txt";
  const int rc = std::system((tool + " '" + path + "' >'" + log + "' 2>/dev/null").c_str());
  findings.code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  std::istringstream lines(readFile(log));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("problem ", 0) == 0) findings.problems.push_back(line);
  }
  return findings;
}
