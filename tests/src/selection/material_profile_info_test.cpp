/*
 * Checks that material and profile pairs come back grouped and sorted whatever order they were
 * added in, and that a copy does not follow later changes.
 */
#include <gtest/gtest.h>

#include "selection/material_profile_info.h"
#include "src/selection/selection_test_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::SelectionTestRun;

namespace {

TEST(MaterialProfileInfo, PairsGroupByMaterialInAscendingOrderAndRepeatsAreKeptOnce) {
  SelectionTestRun run;
  const VkHvObjectId brick = run.add()->objectId(), steel = run.add()->objectId();
  const auto profile = [&](std::uint32_t n) { return VkDAIObjectId(&run.model(), n); };
  MaterialProfileInfo info;
  EXPECT_TRUE(info.isEmpty());
  EXPECT_TRUE(info.getMaterialProfilePairs().isEmpty());
  info.addProfile(steel, profile(9));
  info.addProfile(brick, profile(7));
  info.addProfile(steel, profile(4));
  info.addProfile(steel, profile(9));
  info.addProfile(VkHvObjectId(), profile(5));
  EXPECT_FALSE(info.isEmpty());
  using Pair = MaterialProfileInfo::MaterialProfilePair;
  // Steel was given 9, 4 and 9 again and yields two pairs, 4 before 9. The null material is a
  // valid key and sorts first.
  EXPECT_EQ(
      info.getMaterialProfilePairs(),
      (VkArray<Pair>{
          {VkHvObjectId(), profile(5)}, {brick, profile(7)}, {steel, profile(4)}, {steel, profile(9)}}));
  const MaterialProfileInfo copy = info;
  // In a shallow copy this fifth pair would show up as well.
  info.addProfile(brick, profile(1));
  EXPECT_EQ(copy.getMaterialProfilePairs().size(), 4u) << "copies are deep";
}

}  // namespace
