#include <gtest/gtest.h>

#include "support/run_process.h"

namespace {

const std::string kSamples = std::string(VK_SOURCE_DIR) + "/samples/";

TEST(VkhostSummary, ListsClassesLevelsAndExtentsInFeet) {
  const ProcessResult r = runProgram("vkhost", {"summary", kSamples + "one-wall.json"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("class VkHvVWall 1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("level 0.000000 ft Level 0\n"), std::string::npos);
  // A 10 m wall, 0.3 m thick and 3 m high, in feet.
  EXPECT_NE(r.out.find("extents (0.000000, -0.492126, 0.000000) (32.808399, 0.492126, 9.842520) ft"),
            std::string::npos);
}

TEST(VkhostSummary, AFileThatCannotBeReadFailsWithItsName) {
  const ProcessResult r = runProgram("vkhost", {"summary", kSamples + "no-such-model.json"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("no-such-model.json"), std::string::npos) << r.err;
  EXPECT_EQ(runProgram("vkhost", {"summary"}).exitCode, 2);
}

}  // namespace
