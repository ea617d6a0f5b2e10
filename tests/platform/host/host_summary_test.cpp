#include <gtest/gtest.h>

#include <fstream>

#include "support/run_process.h"

namespace {

const std::string kSamples = std::string(VK_SOURCE_DIR) + "/samples/";

// Lengths are given in the model's display unit: the default of a metric
// model (millimetres), or the unit its project names.
TEST(VkhostSummary, ListsClassesLevelsAndExtentsInTheDisplayUnit) {
  const ProcessResult r = runProgram("vkhost", {"summary", kSamples + "one-wall.json"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("class VkHvVWall 1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("level 0.0 mm Level 0\n"), std::string::npos) << r.out;
  // A 10 m wall, 0.3 m thick and 3 m high.
  EXPECT_NE(r.out.find("extents (0.0, -150.0, 0.0) (10000.0, 150.0, 3000.0) mm\n"), std::string::npos)
      << r.out;

  struct Unit {
    const char* fileUnit;
    const char* elevation;  // in the file's unit
    const char* project;
    const char* level;
  };
  const Unit units[] = {
      {"m", "3.2", R"("displayUnits": {"length": "meters"})", "level 3.2000 m Upper\n"},
      {"m", "3.2", R"("displayUnits": {"length": "centimeters"})", "level 320.00 cm Upper\n"},
      {"mm", "3200", R"("unitSystem": "imperial")", "level 10.4987 ft Upper\n"},
      {"ft", "3.2", R"("displayUnits": {"length": "inches"})", "level 38.400 in Upper\n"},
  };
  for (const Unit& u : units) {
    SCOPED_TRACE(u.project);
    const std::string model = ::testing::TempDir() + "/display-unit.json";
    std::ofstream(model) << R"({"version": 1, "units": {"length": ")" << u.fileUnit << R"("}, "project": {)"
                         << u.project << R"(}, "levels": [{"id": 1, "name": "Upper", "elevation": )"
                         << u.elevation << "}]}";
    const ProcessResult s = runProgram("vkhost", {"summary", model});
    EXPECT_EQ(s.exitCode, 0) << s.err;
    EXPECT_NE(s.out.find(u.level), std::string::npos) << s.out;
  }
}

// A model file the reader refuses: the host says which file, where in it and
// why, and exits with "no database" whichever verb read it.
TEST(VkhostSummary, ARefusedModelFileIsNoDatabaseWithItsPathAndReason) {
  const std::string model = ::testing::TempDir() + "/refused-model.json";
  std::ofstream(model) << R"({"version": 1, "units": {"length": "m"},
    "levels": [{"id": 1, "name": "L0", "elevation": "high"}]})";
  const std::vector<std::string> invocations[] = {
      {"summary", model}, {"run", "--load", "VkTestModule", "TestAsk", "--model", model}};
  for (const auto& args : invocations) {
    const ProcessResult r = runProgram("vkhost", args);
    EXPECT_EQ(r.exitCode, 3) << args[0];
    EXPECT_NE(r.err.find("vkhost " + args[0] + ": " + model +
                         ": levels[0].elevation: expected a number, found a text"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "") << "the command ran without its model";
  }
}

}  // namespace
