// vkhost exports read back for instances nothing refers to: whatever a run
// makes and then replaces or leaves unused (a filling's placement before it
// moved into its opening, layer quantities that reach no set, styles no
// item wears, the shared points and directions no element needed) must not
// be left in the file.

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_folder.h"
#include "e2e/house_exports.h"
#include "e2e/ifc_checkers.h"
#include "e2e/orphan_instances.h"
#include "e2e/sample_export.h"

namespace {

constexpr const char* kFileVersions[] = {"4", "9", "10", "11"};

TEST(OrphansE2e, TheHouseLeavesNothingThatNothingRefersTo) {
  for (const char* fileVersion : kFileVersions) {
    const HouseExport& house = houseExport(fileVersion);
    expectNoOrphans(house.path, std::string("the house in FileVersion ") + fileVersion);
    expectHouseCheckersFindNothing(fileVersion);
  }
}

// Every element kind, the bodies of every kind (one of whose elements
// fails), one wall and one room: a test per sample, so that the shares of
// the test binary that run side by side take about as long as each other.
class SmallSampleOrphansE2e : public ::testing::TestWithParam<const char*> {};

TEST_P(SmallSampleOrphansE2e, LeavesNothingThatNothingRefersTo) {
  const E2eFolder folder;
  for (const char* fileVersion : kFileVersions) {
    const std::string path = exportSample(folder, GetParam(), fileVersion);
    expectNoOrphans(path, std::string(GetParam()) + " in FileVersion " + fileVersion);
    expectCheckersFindNothing(path);
    expectGeometryFindsNothing(path);
  }
}

std::string sampleName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Samples, SmallSampleOrphansE2e,
                         ::testing::Values("elements", "bodies", "one-wall", "one-room"), sampleName);

}  // namespace
