// vkhost exports of the rooms sample: each room's space is as high as the
// room's body, whether the body is given or enclosed by the room's boundary
// (up to the upper level, or up by the offsets alone on the top level), and
// a room given by its boundary alone has a box, so that a view's section box
// keeps it.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "e2e/e2e_folder.h"
#include "e2e/ifc_checkers.h"
#include "support/run_process.h"

namespace {

struct SpaceCase {
  const char* number;
  const char* how;
  double bottom, top;  // metres above the ground floor
};

const SpaceCase kSpaces[] = {
    {"001", "boundary, up to the upper level", 0.0, 3.0},
    {"002", "boundary, offsets on its own level", 0.1, 2.6},
    {"101", "boundary on the top level, its offset above it", 3.0, 5.4},
    {"102", "its own body on the top level, no limits", 3.0, 5.2},
};

TEST(RoomsE2e, EverySpaceIsAsHighAsItsRoomsBodyAndASectionBoxKeepsIt) {
  const E2eFolder folder;
  struct Run {
    const char* what;
    std::vector<std::string> options;
  };
  const Run runs[] = {{"whole model", {}},
                      {"section box of the 3D view", {"VisibleOnly=1", "FilterViewId=9302"}}};
  for (const char* fileVersion : {"4", "9", "11"}) {
    for (const Run& run : runs) {
      const std::string what = std::string("FileVersion ") + fileVersion + ", " + run.what;
      std::vector<std::string> arguments = {"export", samplePath("rooms.json"), "--option",
                                            std::string("FileVersion=") + fileVersion};
      for (const std::string& option : run.options) {
        arguments.push_back("--option");
        arguments.push_back(option);
      }
      const std::string target =
          folder / (std::string("rooms-") + fileVersion + "-" + std::to_string(run.options.size()));
      arguments.push_back("--output");
      arguments.push_back(target);
      const ProcessResult r = runProgram("vkhost", arguments);
      ASSERT_EQ(r.exitCode, 0) << what << "\n" << r.out << r.err;
      const std::string file = target + ".ifc";
      nlohmann::json report;
      std::string why;
      if (!readIfcGeometry(file, report, why)) SKIP_OR_FAIL_IN_CI(why);
      std::map<std::string, nlohmann::json> spaces;
      for (const nlohmann::json& product : report["products"])
        if (product["class"] == "IfcSpace") spaces[product.value("name", "")] = product;
      for (const SpaceCase& space : kSpaces) {
        ASSERT_TRUE(spaces.contains(space.number))
            << what << ": no space " << space.number << " (" << space.how << ")";
        const nlohmann::json& found = spaces[space.number];
        ASSERT_TRUE(found.contains("bbox")) << what << ": " << found.dump();
        EXPECT_NEAR(found["bbox"]["min"][2].get<double>(), space.bottom, 0.001) << what << ", " << space.how;
        EXPECT_NEAR(found["bbox"]["max"][2].get<double>(), space.top, 0.001) << what << ", " << space.how;
      }
      EXPECT_TRUE(report["problems"].empty()) << what << ": " << report["problems"].dump(1);
      expectCheckersFindNothing(file);
    }
  }
}

}  // namespace
