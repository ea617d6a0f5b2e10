/*
 * Checks the records behind an extrusion: creation data with its presence flags and openings,
 * profile data holding loops and a nesting tree, and the directions a search tries. Loops and tree
 * are tied together by position, since a tree node names its loop by index into the loop array.
 * The tests follow that link through adding, appending and grouping, and through building a tree
 * from containment records or from a B-rep face. The direction tests stand apart and run one table
 * of axis masks and preferred directions.
 */
#include <gtest/gtest.h>

#include "geometry/brep_extrusion.h"
#include "geometry/extrusion_creation_data.h"
#include "geometry/loop_tree.h"
#include "kernel/vk_error.h"
#include "kernel/vk_rx_object_impl.h"
#include "src/geometry/extrusion_shapes.h"

using namespace WQ_IFCEXPORT;
using namespace WQ_IFCEXPORT::testing;

namespace {

VkSmartPtr<VkHvCurveLoop> squareLoop(double size) {
  return curveLoop(rectangleLoop(0, 0, size, size));
}

// The index is a position in the loop array, and children are the loops directly inside that one:
// node(0, {node(1)}) says that loop 1 lies in loop 0.
LoopTreeNode node(std::uint32_t index, VkArray<LoopTreeNode> children = {}) {
  return LoopTreeNode{index, children};
}

TEST(ExtrusionCreationData, ANewRecordAllowsAVerticalOffsetAndHoldsNothingElse) {
  const ExtrusionDataPtr data = makeExtrusionCreationData();
  EXPECT_TRUE(data->allowsVerticalOffset());
  EXPECT_FALSE(data->hasLocalPlacement());
  EXPECT_FALSE(data->hasPreferredDirection());
  EXPECT_FALSE(data->getForceNewPlacement());
  EXPECT_EQ(data->getPossibleExtrusionAxes(), 0u);
  for (double value :
       {data->getScaledHeight(), data->getScaledLength(), data->getSlope(), data->getScaledWidth(),
        data->getScaledInnerPerimeter(), data->getScaledOuterPerimeter(), data->getScaledArea()}) {
    EXPECT_EQ(value, 0.0);
  }
  EXPECT_TRUE(data->getOpenings().isEmpty());
}

TEST(ExtrusionCreationData, SettingThePlacementOrThePreferredDirectionMarksItAsPresent) {
  const ExtrusionDataPtr data = makeExtrusionCreationData();
  // Even a default id counts as set, because the flag follows the call and not the value passed.
  data->setLocalPlacement(VkDAIObjectId());
  EXPECT_TRUE(data->hasLocalPlacement());
  // The flag can be taken back by itself, without setting another placement.
  data->setHasLocalPlacement(false);
  EXPECT_FALSE(data->hasLocalPlacement());
  data->setPreferredDirection(VkGeVector3d(1, 0, 0));
  EXPECT_TRUE(data->hasPreferredDirection());
  EXPECT_EQ(data->getPreferredDirection(), VkGeVector3d(1, 0, 0));
}

TEST(ExtrusionCreationData, AnOpeningCopiedOutSharesItsLoopsUntilOneSideChanges) {
  const ExtrusionDataPtr data = makeExtrusionCreationData();
  ExtrusionProfileData cut;
  cut.addLoop(squareLoop(1), true);
  data->addOpening(cut);
  // Taken by value on purpose: a reference would make the later additions show up in the stored
  // opening too.
  ExtrusionProfileData copy = data->getOpenings()[0];
  EXPECT_TRUE(copy.getLoops().sharesBufferWith(data->getOpenings()[0].getLoops()));
  // This write ends the sharing, so the stored opening keeps its 1 loop while the copy has 2.
  copy.addLoop(squareLoop(0.5), false);
  EXPECT_EQ(data->getOpenings()[0].getLoops().size(), 1u);
  EXPECT_EQ(copy.getLoops().size(), 2u);
  data->clearOpenings();
  EXPECT_TRUE(data->getOpenings().isEmpty());
}

TEST(ExtrusionProfileData, AnOuterLoopGoesInFrontOfTheHolesAddedBefore) {
  const VkSmartPtr<VkHvCurveLoop> hole1 = squareLoop(1), hole2 = squareLoop(2), outer = squareLoop(3);
  ExtrusionProfileData data;
  data.addLoop(hole1, false);
  data.addLoop(hole2, false);
  // The true flag puts this loop at index 0 and moves the holes back one place, in the order they
  // were added.
  data.addLoop(outer, true);
  EXPECT_EQ(data.getLoops(), CurveLoopArray({outer, hole1, hole2}));
  EXPECT_TRUE(data.hasInnerLoops());
  // Adding loops one at a time leaves the tree empty; the tree has content here only when it is
  // passed in with the loops.
  EXPECT_TRUE(data.getLoopTree().isEmpty());
}

TEST(ExtrusionProfileData, AppendedLoopsKeepTheirNestingBehindTheLoopsHeld) {
  ExtrusionProfileData data;
  data.setLoopsAndTree({squareLoop(1), squareLoop(2), squareLoop(3)}, {node(0), node(1), node(2)});
  // The appended tree counts from its own first loop. With 3 loops already held, its indices move
  // up by 3, so 0 becomes 3 and its child 1 becomes 4.
  data.appendLoops({squareLoop(4), squareLoop(5)}, {node(0, {node(1)})});
  EXPECT_EQ(data.getLoops().size(), 5u);
  EXPECT_EQ(data.getLoopTree(), LoopTree({node(0), node(1), node(2), node(3, {node(4)})}));
}

TEST(ExtrusionProfileData, IslandsInHolesStartLoopGroupsOfTheirOwn) {
  const CurveLoopArray loops{squareLoop(8), squareLoop(6), squareLoop(4), squareLoop(2), squareLoop(9)};
  ExtrusionProfileData data;
  // Depth decides the role: 0 is an outer boundary, 1 its hole, 2 an island in that hole and 3 a
  // hole in the island. Each even depth opens a group that takes its direct children, which gives
  // {0, 1}, {2, 3} and {4}.
  data.setLoopsAndTree(loops, {node(0, {node(1, {node(2, {node(3)})})}), node(4)});
  VkArray<CurveLoopArray> groups;
  data.getLoopGroups(groups);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0], CurveLoopArray({loops[0], loops[1]}));
  EXPECT_EQ(groups[1], CurveLoopArray({loops[2], loops[3]}));
  EXPECT_EQ(groups[2], CurveLoopArray({loops[4]}));
}

TEST(ExtrusionProfileData, ATreeIndexBeyondTheLoopsIsAnInvalidIndex) {
  ExtrusionProfileData data;
  // Storing the mismatched tree is accepted; the bad index 1 is noticed when the groups are read.
  data.setLoopsAndTree({squareLoop(1)}, {node(0, {node(1)})});
  VkArray<CurveLoopArray> groups;
  EXPECT_THROW(data.getLoopGroups(groups), VkError_InvalidIndex);
}

// The containers listed are all loops around this one, not just the nearest, so the builder has to
// work out the innermost itself.
LoopNestingRecord nesting(std::uint32_t index, VkArray<std::uint32_t> containedBy) {
  return LoopNestingRecord{index, {}, containedBy};
}

TEST(LoopTree, EveryLoopBecomesAChildOfItsInnermostContainer) {
  // 0 holds 1, which holds 2; 3 lies inside 0 beside 1; 4 stands alone.
  const LoopTree tree = buildLoopTreeFromRecords(
      {nesting(0, {}), nesting(1, {0}), nesting(2, {1, 0}), nesting(3, {0}), nesting(4, {})});
  EXPECT_EQ(tree, LoopTree({node(0, {node(1, {node(2)}), node(3)}), node(4)}));
}

TEST(LoopTree, ALoopWhoseContainersDoNotNestIsLeftOut) {
  // 2 lies inside 0 and 1, but 1 does not lie inside 0: no chain leads to 2.
  const LoopTree tree = buildLoopTreeFromRecords({nesting(0, {}), nesting(1, {}), nesting(2, {0, 1})});
  EXPECT_EQ(tree, LoopTree({node(0), node(1)}));
}

TEST(LoopTree, OfAFaceWithAHoleHoldsTheHoleUnderTheBoundary) {
  const VkHvGeometryPtr slab =
      extrudedSolid({rectangleLoop(0, 0, 6, 4), rectangleLoop(2, 1, 3, 2)}, VkGeVector3d::kZAxis, 1);
  // Face 0 is the swept profile and carries both loops; face 2 is a side and has just its outline.
  EXPECT_EQ(buildLoopTree(*slab->getFaces()[0]), LoopTree({node(0, {node(1)})}));
  EXPECT_EQ(buildLoopTree(*slab->getFaces()[2]), LoopTree({node(0)}));
}

// The expected directions are compared in order, so a case fixes which one is tried first.
struct AxisCase {
  std::uint32_t mask;
  VkGeVector3d preferred;
  VkArray<VkGeVector3d> tried;
};

class SearchDirections : public ::testing::TestWithParam<AxisCase> {};

TEST_P(SearchDirections, FollowThePreferredDirectionAndTheAxisMask) {
  const ExtrusionSearchOptions options(GetParam().mask, GetParam().preferred, 1.0);
  EXPECT_EQ(extrusionSearchDirections(options), GetParam().tried);
}

const VkGeVector3d X = VkGeVector3d::kXAxis, Y = VkGeVector3d::kYAxis, Z = VkGeVector3d::kZAxis, none;

// Bits 1, 2 and 4 select X, Y and Z, tried in that order: 5 gives X, then Z. A mask of 0 falls
// back to Z, while 8 by itself gives no direction unless one is preferred.
INSTANTIATE_TEST_SUITE_P(
    Masks, SearchDirections,
    ::testing::Values(AxisCase{0, none, {Z}}, AxisCase{1, none, {X}}, AxisCase{2, none, {Y}},
                      AxisCase{3, none, {X, Y}}, AxisCase{4, none, {Z}}, AxisCase{5, none, {X, Z}},
                      AxisCase{6, none, {Y, Z}}, AxisCase{7, none, {X, Y, Z}}, AxisCase{8, none, {}},
                      AxisCase{14, none, {}}, AxisCase{15, none, {X, Y, Z}}, AxisCase{16, none, {}},
                      // The preferred direction is tried as a unit vector.
                      AxisCase{8, VkGeVector3d(1, 0, 1), {VkGeVector3d(1, 0, 1).normal()}},
                      AxisCase{8, VkGeVector3d(0, 0, 3), {Z}},
                      // A preferred direction along an axis of the mask is tried twice.
                      AxisCase{4, Z, {Z, Z}}));

}  // namespace
