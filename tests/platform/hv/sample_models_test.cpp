// The samples that ship with the project load, and their summaries are what
// the files say.

#include <gtest/gtest.h>

#include "hv/vk_hv_model_summary.h"
#include "hv/vk_hv_spatial.h"
#include "hv_test_support.h"

namespace {

TEST(HvSamples, EmptyProjectHoldsOnlyItsProjectInformationAndUnits) {
  const auto db = hvtest::readSample("empty-project.json");
  const VkHvModelSummary s = vkhvSummarizeModel(*db);
  EXPECT_EQ(s.countsByClass, (std::map<VkString, int>{{L"VkHvProjectInfo", 1}, {L"VkHvUnitsElem", 1}}));
  EXPECT_TRUE(s.levels.empty());
  EXPECT_FALSE(s.extents.isValidExtents());
}

TEST(HvSamples, OneWall) {
  const auto db = hvtest::readSample("one-wall.json");
  const VkHvModelSummary s = vkhvSummarizeModel(*db);
  EXPECT_EQ(s.countsByClass.at(L"VkHvVWall"), 1);
  EXPECT_EQ(s.countsByClass.at(L"VkHvWallType"), 1);
  ASSERT_EQ(s.levels.size(), 1u);
  EXPECT_TRUE(s.extents.isEqualTo(
      VkGeExtents3d(VkGePoint3d(0, -0.15 / hvtest::kFoot, 0),
                    VkGePoint3d(10 / hvtest::kFoot, 0.15 / hvtest::kFoot, 3 / hvtest::kFoot))));
}

TEST(HvSamples, OneRoom) {
  const auto db = hvtest::readSample("one-room.json");
  const VkHvModelSummary s = vkhvSummarizeModel(*db);
  EXPECT_EQ(s.countsByClass.at(L"VkHvRoomElem"), 1);
  ASSERT_EQ(s.levels.size(), 2u);
  EXPECT_FALSE(s.levels[1].isBuildingStorey);
  const auto room = hvtest::first<VkHvRoomElem>(*db);
  VkString number, name;
  EXPECT_EQ(room->getParam(VkHv::BuiltInParameter::kRoomNumber, number), eOk);
  EXPECT_EQ(room->getParam(VkHv::BuiltInParameter::kRoomName, name), eOk);
  EXPECT_EQ(number, VkString(L"001"));
  EXPECT_EQ(name, VkString(L"Office"));
  double area = 0;
  EXPECT_EQ(room->getParam(VkHv::BuiltInParameter::kRoomArea, area), eOk);
  EXPECT_NEAR(area * hvtest::kFoot * hvtest::kFoot, 20.0, 1e-9);
}

}  // namespace
