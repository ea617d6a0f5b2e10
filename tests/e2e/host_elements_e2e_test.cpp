// vkhost exports of the sample house: its walls, floor slabs and roof are
// written in every schema, each contained in a storey, and the files pass
// the independent checkers.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "e2e/e2e_folder.h"
#include "e2e/house_exports.h"

namespace {

// The instance names ("#12") of the entity's instances in a STEP file.
std::set<std::string> instancesOf(const std::string& file, const std::string& entity) {
  std::set<std::string> found;
  const std::regex line("(#[0-9]+)\\s*=\\s*" + entity + "\\(");
  for (auto it = std::sregex_iterator(file.begin(), file.end(), line); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1].str());
  return found;
}

// The instances the containment relations list.
std::set<std::string> containedInstances(const std::string& file) {
  std::set<std::string> contained;
  const std::regex relation("=\\s*IFCRELCONTAINEDINSPATIALSTRUCTURE\\(([^;]*)\\);");
  const std::regex reference("#[0-9]+");
  for (auto it = std::sregex_iterator(file.begin(), file.end(), relation); it != std::sregex_iterator();
       ++it) {
    const std::string arguments = (*it)[1].str();
    for (auto r = std::sregex_iterator(arguments.begin(), arguments.end(), reference);
         r != std::sregex_iterator(); ++r)
      contained.insert(r->str());
  }
  return contained;
}

struct Case {
  const char* fileVersion;
  const char* wallEntity;  // the entity of the house's straight walls
  unsigned wallEntityCount;
};

TEST(HostElementsE2e, TheHousesWallsSlabsAndRoofAreWrittenAndContainedInEverySchema) {
  // The house has ten straight walls, one curved wall, the two walls of a
  // stacked garden wall (the stacked wall itself shows through them), two
  // floor slabs, the gable roof and the entrance canopy (its curtain wall is
  // not a plain wall). Before IFC4 every wall but the curved one is a
  // standard case. The stairs' and the ramp's landings are slabs too.
  constexpr Case kCases[] = {
      {"4", "IFCWALLSTANDARDCASE", 12}, {"9", "IFCWALL", 13}, {"10", "IFCWALL", 13}, {"11", "IFCWALL", 13}};
  for (const Case& c : kCases) {
    const std::string what = std::string("FileVersion ") + c.fileVersion;
    const HouseExport& house = houseExport(c.fileVersion);
    ASSERT_EQ(house.result.exitCode, 0) << what;
    const std::string file = readFile(house.path);
    std::set<std::string> walls = instancesOf(file, "IFCWALL");
    walls.merge(instancesOf(file, "IFCWALLSTANDARDCASE"));
    EXPECT_EQ(walls.size(), 13u) << what;
    EXPECT_EQ(instancesOf(file, c.wallEntity).size(), c.wallEntityCount) << what;
    // The two floors, the service stair's landing on each of its three
    // storeys and the ramp's landing.
    const std::set<std::string> slabs = instancesOf(file, "IFCSLAB");
    EXPECT_EQ(slabs.size(), 6u) << what;
    const std::set<std::string> roofs = instancesOf(file, "IFCROOF");
    EXPECT_EQ(roofs.size(), 2u) << what;

    const std::set<std::string> contained = containedInstances(file);
    for (const std::string& product : walls)
      EXPECT_TRUE(contained.contains(product)) << what << " wall " << product;
    for (const std::string& product : roofs)
      EXPECT_TRUE(contained.contains(product)) << what << " roof " << product;
    // The floor slabs are contained; a landing is a part of its stair or ramp.
    unsigned containedSlabs = 0;
    for (const std::string& slab : slabs) containedSlabs += contained.contains(slab) ? 1 : 0;
    EXPECT_EQ(containedSlabs, 2u) << what;
    expectHouseCheckersFindNothing(c.fileVersion);
  }
}

}  // namespace
