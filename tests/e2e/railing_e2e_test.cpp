// vkhost exports of the sample house: its stair railing is written as one
// IfcRailing with a body, aggregated under the stair it stands on instead
// of contained in a storey, and the files pass the independent checkers.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "e2e/e2e_folder.h"
#include "e2e/house_exports.h"

namespace {

TEST(RailingE2e, TheHousesRailingIsWrittenWithBodyOnItsStairInEverySchema) {
  for (const char* fileVersion : {"4", "9", "10", "11"}) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const HouseExport& house = houseExport(fileVersion);
    ASSERT_EQ(house.result.exitCode, 0) << what;
    const std::string file = readFile(house.path);
    std::smatch railing;
    const std::regex railingLine(
        "(#[0-9]+)\\s*=\\s*IFCRAILING\\('[^']*',#[0-9]+,'Stair Railing:1031',[^;]*,#[0-9]+\\s*,#[0-9]+");
    ASSERT_TRUE(std::regex_search(file, railing, railingLine)) << what;
    std::smatch stair;
    ASSERT_TRUE(std::regex_search(
        file, stair, std::regex("(#[0-9]+)\\s*=\\s*IFCSTAIR\\('[^']*',#[0-9]+,'Main Stair:1029'")))
        << what;
    const std::regex aggregation("IFCRELAGGREGATES\\([^;]*," + stair[1].str() + ",\\([^)]*" +
                                 railing[1].str() + "[,)]");
    EXPECT_TRUE(std::regex_search(file, aggregation)) << what << " railing " << railing[1].str();
    const std::regex containment("IFCRELCONTAINEDINSPATIALSTRUCTURE\\([^;]*" + railing[1].str() + "[,)]");
    EXPECT_FALSE(std::regex_search(file, containment)) << what << " railing " << railing[1].str();
    expectHouseCheckersFindNothing(fileVersion);
  }
}

}  // namespace
