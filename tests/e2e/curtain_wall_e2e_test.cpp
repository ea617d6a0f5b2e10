// vkhost exports of the sample house: its curtain wall is one IfcCurtainWall
// without a body of its own, contained in its storey, typed by an
// IfcCurtainWallType and aggregating its four panels and six mullions; the
// files pass the independent checkers.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e/e2e_folder.h"
#include "e2e/house_exports.h"

namespace {

// The argument lists of the entity's instances, in file order.
std::vector<std::string> argumentsOf(const std::string& file, const std::string& entity) {
  std::vector<std::string> found;
  const std::regex line("#[0-9]+\\s*=\\s*" + entity + "\\(([^;]*)\\);");
  for (auto it = std::sregex_iterator(file.begin(), file.end(), line); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1].str());
  return found;
}

std::string instanceNameOf(const std::string& file, const std::string& entity) {
  std::smatch match;
  const std::regex line("(#[0-9]+)\\s*=\\s*" + entity + "\\(");
  return std::regex_search(file, match, line) ? match[1].str() : std::string();
}

size_t countReferences(const std::string& text) {
  const std::regex reference("#[0-9]+");
  return static_cast<size_t>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), reference), std::sregex_iterator()));
}

TEST(CurtainWallE2e, TheHousesCurtainWallAggregatesItsPanelsAndMullionsInEverySchema) {
  for (const char* fileVersion : {"4", "9", "10", "11"}) {
    const std::string what = std::string("FileVersion ") + fileVersion;
    const HouseExport& house = houseExport(fileVersion);
    ASSERT_EQ(house.result.exitCode, 0) << what;
    const std::string file = readFile(house.path);

    const std::vector<std::string> curtainWalls = argumentsOf(file, "IFCCURTAINWALL");
    ASSERT_EQ(curtainWalls.size(), 1u) << what;
    const std::string curtainWall = instanceNameOf(file, "IFCCURTAINWALL");
    // No body of its own: the representation (seventh attribute) is unset.
    EXPECT_TRUE(std::regex_search(curtainWalls[0], std::regex("^([^,]*,){6}\\$"))) << what << curtainWalls[0];
    EXPECT_EQ(argumentsOf(file, "IFCPLATE").size(), 4u) << what;
    // The mullions, and the stringers of the stairs.
    EXPECT_EQ(argumentsOf(file, "IFCMEMBER").size(), 10u) << what;
    EXPECT_EQ(argumentsOf(file, "IFCCURTAINWALLTYPE").size(), 1u) << what;

    unsigned aggregations = 0;
    for (const std::string& arguments : argumentsOf(file, "IFCRELAGGREGATES")) {
      const std::regex relating("," + curtainWall + ",\\(([^)]*)\\)");
      std::smatch parts;
      if (!std::regex_search(arguments, parts, relating)) continue;
      ++aggregations;
      EXPECT_EQ(countReferences(parts[1].str()), 10u) << what << arguments;
    }
    EXPECT_EQ(aggregations, 1u) << what;

    bool contained = false;
    for (const std::string& arguments : argumentsOf(file, "IFCRELCONTAINEDINSPATIALSTRUCTURE"))
      contained = contained || std::regex_search(arguments, std::regex(curtainWall + "[,)]"));
    EXPECT_TRUE(contained) << what;
    expectHouseCheckersFindNothing(fileVersion);
  }
}

}  // namespace
