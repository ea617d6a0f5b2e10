// The sample house exported in every schema opens without a finding in the
// independent IFC checkers (skipped where they are not installed, failed in
// CI), and a second export writes the same file but for the moment of the
// export.

#include <gtest/gtest.h>

#include "e2e/e2e_folder.h"
#include "e2e/export_moment.h"
#include "e2e/house_exports.h"
#include "e2e/ifc_checkers.h"
#include "support/run_process.h"

namespace {

class HouseInCheckers : public ::testing::TestWithParam<const char*> {
 protected:
  // The path of the STEP file written.
  std::string exportHouseAgain() {
    const std::string target = m_folder / (std::string("again-") + GetParam());
    const ProcessResult r =
        runProgram("vkhost", {"export", samplePath("house.json"), "--option",
                              std::string("FileVersion=") + GetParam(), "--output", target});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    return target + ".ifc";
  }

  E2eFolder m_folder;
};

TEST_P(HouseInCheckers, FindNothing) {
  expectHouseCheckersFindNothing(GetParam());
}

TEST_P(HouseInCheckers, TwoExportsWriteTheSameFileButForTheirMoment) {
  const std::string first = readFile(houseExport(GetParam()).path);
  const std::string second = readFile(exportHouseAgain());
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(withoutMomentOfExport(first), withoutMomentOfExport(second));
  // What is left out is only the moment: the texts around it stay.
  EXPECT_NE(withoutMomentOfExport(first).find("FILE_NAME('WQ Sample House','',"), std::string::npos);
  EXPECT_NE(withoutMomentOfExport(first).find(",.NOCHANGE.,$,$,$,);"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(FileVersions, HouseInCheckers, ::testing::Values("4", "9", "10", "11"));

}  // namespace
