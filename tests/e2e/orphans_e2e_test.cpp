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

TEST(OrphansE2e, TheSmallSamplesLeaveNothingThatNothingRefersTo) {
  // Every element kind, the bodies of every kind (one of whose elements
  // fails), one wall and one room.
  constexpr const char* kSamples[] = {"elements", "bodies", "one-wall", "one-room"};
  const E2eFolder folder;
  for (const char* sample : kSamples) {
    for (const char* fileVersion : kFileVersions) {
      const std::string path = exportSample(folder, sample, fileVersion);
      expectNoOrphans(path, std::string(sample) + " in FileVersion " + fileVersion);
      expectCheckersFindNothing(path);
      expectGeometryFindsNothing(path);
    }
  }
}

}  // namespace
