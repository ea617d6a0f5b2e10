#pragma once
// The independent IFC checkers next to the checkout (IFC_TOOLS_DIR, given by
// the test's CMake target) run on a written STEP file.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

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

// Runs ifc-geometry on the file: every product meshes where it stands, and
// a problem it finds (an opening off its element, a product far below its
// storey, a flat solid) fails the test; skipped where web-ifc cannot run.
inline void expectGeometryFindsNothing(const std::string& path) {
  const std::string tools = IFC_TOOLS_DIR;
  const std::string tool = tools + "/ifc-geometry/ifc-geometry";
  if (access(tool.c_str(), X_OK) != 0) GTEST_SKIP() << "no ifc-geometry at " << tools;
  const std::string log = path + ".geometry.txt";
  const int rc = std::system(("'" + tool + "' '" + path + "' >'" + log + "' 2>&1").c_str());
  const int code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  if (code == 77) GTEST_SKIP() << "ifc-geometry could not run here:\n" << readFile(log);
  EXPECT_EQ(code, 0) << "ifc-geometry found problems in " << path << ":\n" << readFile(log);
}
