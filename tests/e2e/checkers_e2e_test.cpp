// The sample house exported in every schema opens without a finding in the
// independent IFC checkers (skipped where they are not installed).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e_folder.h"
#include "support/run_process.h"

namespace {

class HouseInCheckers : public ::testing::TestWithParam<const char*> {};

TEST_P(HouseInCheckers, FindNothing) {
  const std::string tools = IFC_TOOLS_DIR;
  if (access((tools + "/ifc-check-all.sh").c_str(), X_OK) != 0)
    GTEST_SKIP() << "no IFC checkers at " << tools;
  const E2eFolder folder;
  const std::string target = folder / (std::string("house-") + GetParam());
  const ProcessResult r =
      runProgram("vkhost", {"export", samplePath("house.json"), "--option",
                            std::string("FileVersion=") + GetParam(), "--output", target});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::string log = folder / "checks.txt";
  const int rc = std::system((tools + "/ifc-check-all.sh '" + target + ".ifc' >'" + log + "' 2>&1").c_str());
  const int code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  if (code == 77) GTEST_SKIP() << "IFC checkers not available here (run ../shared/tools/setup.sh)";
  EXPECT_EQ(code, 0) << "IFC checkers found problems:\n" << readFile(log);
}

INSTANTIATE_TEST_SUITE_P(FileVersions, HouseInCheckers, ::testing::Values("4", "9", "10", "11"));

}  // namespace
