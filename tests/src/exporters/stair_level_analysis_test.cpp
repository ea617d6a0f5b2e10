// Storey heights, counts and level offsets of stairs and ramps.

#include <gtest/gtest.h>

#include <string>

#include "exporters/stair_level_analysis.h"
#include "hv/vk_hv_model_reader.h"

using namespace WQ_IFCEXPORT;

namespace {

// The analysis returns lengths in feet whatever the model's unit is; results are multiplied by
// this to compare them in metres.
constexpr double kFoot = 0.3048;

// Levels 1..4 at 0, 3, 6 and 9 m; the elements given.
VkHvDatabasePtr modelOf(const std::string& elements, const std::string& units = "m") {
  // The elevations are read in the given unit, so with "ft" the same levels stand 3 feet apart.
  return vkhvReadModelText(R"({"version": 1, "units": {"length": ")" + units + R"("}, "levels": [
      {"id": 1, "name": "L0", "elevation": 0}, {"id": 2, "name": "L1", "elevation": 3},
      {"id": 3, "name": "L2", "elevation": 6}, {"id": 4, "name": "L3", "elevation": 9}], "elements": [)" +
                               elements + "]}",
                           L"levels.json");
}

VkSmartPtr<VkHvElement> element(const VkHvDatabasePtr& db, VkHvHandle handle) {
  return db->getObjectId(handle, false).openAs<VkHvElement>();
}

// Has no level field: the levels of this stair can come only from its parameters.
std::string sketched(const std::string& parameters) {
  return R"({"id": 10, "class": "sketchedStairs", "parameters": {)" + parameters + "}}";
}

// 16 risers of 0.1875 m make the stair 3 m high, exactly the distance between two levels. The
// level field is set, but STAIRS_BASE_LEVEL is there only if a test passes it.
std::string stairs(const std::string& fields, const std::string& parameters = "") {
  return R"({"id": 10, "class": "stairs", "level": 1, "risers": 16, "riserHeight": 0.1875, "treadDepth": 0.25)" +
         fields + R"(, "parameters": {)" + parameters + "}}";
}

TEST(StairLevels, TheDefaultHeightFollowsTheUnitSystem) {
  // Both results are in feet: 12 ft for a model in feet, and 3.5 m / 0.3048 = 11.4829... ft for a
  // metric one.
  EXPECT_DOUBLE_EQ(getDefaultStairHeight(*element(modelOf(sketched(""), "ft"), 10)), 12.0);
  EXPECT_DOUBLE_EQ(getDefaultStairHeight(*element(modelOf(sketched("")), 10)), 11.482939632545932);
}

struct HeightCase {
  const char* what;
  std::string parameters;
  double metres;
};

TEST(StairLevels, HeightsComeFromTheLevelParameters) {
  // Without a top level the default of 12 ft is returned as it is, and the base offset is not
  // taken off. With both levels the height is (9 + 0.5) - (0 + 1) = 8.5 m. Without a base level it
  // is 0.
  const HeightCase cases[] = {
      {"base and offset, no top", R"("STAIRS_BASE_LEVEL": 1, "STAIRS_BASE_OFFSET": 1.0)", 12.0 * kFoot},
      {"top and offsets", R"("STAIRS_BASE_LEVEL": 1, "STAIRS_BASE_OFFSET": 1.0, "STAIRS_TOP_LEVEL": 4,
         "STAIRS_TOP_OFFSET": 0.5)",
       8.5},
      {"no base level", R"("STAIRS_TOP_LEVEL": 4)", 0.0},
  };
  for (const HeightCase& c : cases) {
    const VkHvDatabasePtr db = modelOf(sketched(c.parameters));
    const auto stair = element(db, 10);
    EXPECT_NEAR(getHeightFromLevelParameters(*stair, 12.0) * kFoot, c.metres, 1e-9) << c.what;
  }
}

struct CountCase {
  const char* what;
  std::string parameters;
  int count;
};

TEST(StairLevels, StoreyCountsFromParametersAreBounded) {
  // Three storeys come from 9 m / 3 m. The other rows must fall back to one storey: a height of
  // 0.000001 m, for instance, would otherwise stack nine million copies up to 9 m, and a zero
  // height would be a divisor.
  const CountCase cases[] = {
      {"no multistory top", R"("STAIRS_BASE_LEVEL": 1, "STAIRS_TOP_LEVEL": 2)", 1},
      {"three storeys up to the top level",
       R"("STAIRS_BASE_LEVEL": 1, "STAIRS_TOP_LEVEL": 2, "STAIRS_MULTISTORY_TOP_LEVEL": 4)", 3},
      {"the element reaches above the multistory top",
       R"("STAIRS_BASE_LEVEL": 2, "STAIRS_TOP_LEVEL": 4, "STAIRS_MULTISTORY_TOP_LEVEL": 3)", 1},
      {"a negative height",
       R"("STAIRS_BASE_LEVEL": 2, "STAIRS_TOP_LEVEL": 1, "STAIRS_MULTISTORY_TOP_LEVEL": 4)", 1},
      {"a height too small to stack",
       R"("STAIRS_BASE_LEVEL": 1, "STAIRS_TOP_LEVEL": 1, "STAIRS_TOP_OFFSET": 0.000001,
          "STAIRS_MULTISTORY_TOP_LEVEL": 4)",
       1},
      {"a zero height", R"("STAIRS_BASE_LEVEL": 1, "STAIRS_TOP_LEVEL": 1, "STAIRS_MULTISTORY_TOP_LEVEL": 4)",
       1},
  };
  for (const CountCase& c : cases) {
    const VkHvDatabasePtr db = modelOf(sketched(c.parameters));
    const auto stair = element(db, 10);
    EXPECT_EQ(getStoreyCountFromParameters(*stair, 12.0), c.count) << c.what;
  }
}

struct OffsetCase {
  const char* what;
  std::string elements;
  std::vector<double> metres;
};

TEST(StairLevels, ComponentStairsRepeatAtTheirHeightOrOnTheirGroupsLevels) {
  // A list starts with 0, the stair itself, followed by its copies. For the group levels 3, 1, 4
  // the base level 1 is left out, which gives 6 and 9 m. Without STAIRS_BASE_LEVEL a group member
  // has no reference height and the list is empty, even though its level field is set.
  const OffsetCase cases[] = {
      {"one storey", stairs(""), {0.0}},
      {"up to the multistory top level", stairs(R"(, "multistoryTopLevel": 4)"), {0.0, 3.0, 6.0}},
      {"up to the multistory top parameter", stairs("", R"("STAIRS_MULTISTORY_TOP_LEVEL": 3)"), {0.0, 3.0}},
      {"a multistory group's levels, its base skipped wherever it stands",
       stairs("", R"("STAIRS_BASE_LEVEL": 1)") +
           R"(, {"id": 20, "class": "multistoryStairs", "members": [10], "levels": [3, 1, 4]})",
       {0.0, 6.0, 9.0}},
      {"a member without base level",
       stairs("") + R"(, {"id": 20, "class": "multistoryStairs", "members": [10],
          "levels": [1, 2]})",
       {}},
  };
  for (const OffsetCase& c : cases) {
    const StairLevelOffsets offsets = getStairLevelOffsets(*element(modelOf(c.elements), 10));
    // Stops here on a mismatch, since the loop below indexes the expected values by the size of
    // the result.
    ASSERT_EQ(offsets.size(), c.metres.size()) << c.what;
    for (unsigned i = 0; i < offsets.size(); ++i)
      EXPECT_NEAR(offsets[i] * kFoot, c.metres[i], 1e-9) << c.what;
  }
}

TEST(StairLevels, OnlyComponentStairsHaveAStairsHeight) {
  // 16 risers of 0.1875 m give 3 m. A sketched stair has no such figures and yields 0, which
  // callers have to expect.
  EXPECT_NEAR(getStairsHeightOrZero(*element(modelOf(stairs("")), 10)) * kFoot, 3.0, 1e-12);
  EXPECT_EQ(getStairsHeightOrZero(*element(modelOf(sketched("")), 10)), 0.0);
}

}  // namespace
