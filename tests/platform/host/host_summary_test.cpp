#include <gtest/gtest.h>

#include <fstream>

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

// A model file the reader refuses: the host says which file, where in it and
// why, and exits with 1 whichever verb read it.
TEST(VkhostSummary, ARefusedModelFileFailsWithItsPathAndReason) {
  const std::string model = ::testing::TempDir() + "/refused-model.json";
  std::ofstream(model) << R"({"version": 1, "units": {"length": "m"},
    "levels": [{"id": 1, "name": "L0", "elevation": "high"}]})";
  const std::vector<std::string> invocations[] = {
      {"summary", model}, {"run", "--load", "VkTestModule", "TestAsk", "--model", model}};
  for (const auto& args : invocations) {
    const ProcessResult r = runProgram("vkhost", args);
    EXPECT_EQ(r.exitCode, 1) << args[0];
    EXPECT_NE(r.err.find(model + ": levels[0].elevation: expected a number, found a text"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.out.find("Your name:"), std::string::npos) << "the command ran without its model";
  }
}

}  // namespace
