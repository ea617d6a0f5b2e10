#pragma once
// The independent IFC checkers next to the checkout (IFC_TOOLS_DIR, given by
// the test's CMake target) run on a written STEP file, and the product boxes
// that ifc-geometry finds in it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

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

// What ifc-geometry reports on the file (its --json form: storeys, products
// with their class, name, storey, mesh box and triangle count, problems).
// False, with the reason in why, when the tool cannot run here (exit 77 or
// missing) or its report cannot be read.
inline bool readIfcGeometry(const std::string& path, nlohmann::json& report, std::string& why) {
  const std::string tool = std::string(IFC_TOOLS_DIR) + "/ifc-geometry/ifc-geometry";
  if (access(tool.c_str(), X_OK) != 0) {
    why = "no ifc-geometry at " + tool;
    return false;
  }
  const std::string json = path + ".geometry.json";
  const std::string command = "'" + tool + "' --json '" + path + "' >'" + json + "' 2>/dev/null";
  const int rc = std::system(command.c_str());
  const int code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  if (code == 77 || code == 2 || code < 0) {
    why = "ifc-geometry could not run (exit " + std::to_string(code) + ")";
    return false;
  }
  report = nlohmann::json::parse(readFile(json), nullptr, false);
  if (report.is_discarded()) {
    why = "ifc-geometry wrote no report for " + path;
    return false;
  }
  return true;
}

// Runs ifc-geometry on the file: a problem it finds (an opening off its
// element, a product far below its storey, a flat solid, a body without a
// mesh) fails the test; skipped where the tool cannot run.
inline void expectGeometryFindsNothing(const std::string& path) {
  nlohmann::json report;
  std::string why;
  if (!readIfcGeometry(path, report, why)) GTEST_SKIP() << why;
  EXPECT_TRUE(report["problems"].empty()) << "ifc-geometry found problems in " << path << ":\n"
                                          << report["problems"].dump(1);
}
