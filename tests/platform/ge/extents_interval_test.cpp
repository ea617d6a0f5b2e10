/*
 * Checks the boxes in space and in the plane and the parameter interval, above all in their empty
 * or unbounded state. A box starts out inverted and grows by points or other boxes, so validity
 * has to be asked before its corners mean anything. An interval likewise keeps a flag for each
 * side, and its bounds count only where the flag is set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ge/vk_ge_extents2d.h"
#include "ge/vk_ge_extents3d.h"
#include "ge/vk_ge_interval.h"

namespace {

// An empty box has its minimum at 1e20 and its maximum at -1e20, so the first point added replaces
// both through plain min and max.
TEST(VkGeExtents3d, NewBoxIsInvalidUntilSomethingIsAdded) {
  VkGeExtents3d box;
  EXPECT_FALSE(box.isValidExtents());
  EXPECT_TRUE(box.isEqualTo(VkGeExtents3d::kInvalid));
  EXPECT_EQ(box.minPoint().x, 1e20);
  EXPECT_EQ(box.maxPoint().z, -1e20);
  // Adding an empty box must change nothing, or merging the extents of empty parts would spoil the
  // result.
  box.addExt(VkGeExtents3d::kInvalid);
  EXPECT_FALSE(box.isValidExtents());
  box.addPoint({1, 2, 3});
  EXPECT_TRUE(box.isValidExtents());
  EXPECT_TRUE(box.minPoint().isEqualTo({1, 2, 3}) && box.maxPoint().isEqualTo({1, 2, 3}));
  box.addPoints(VkArray<VkGePoint3d>{{-1, 5, 3}, {0, 0, 9}});
  EXPECT_TRUE(box.isEqualTo(VkGeExtents3d({-1, 0, 3}, {1, 5, 9})));
  box.addExt(VkGeExtents3d({0, 0, 0}, {0.5, 0.5, 0.5}));
  EXPECT_TRUE(box.isEqualTo(VkGeExtents3d({-1, 0, 0}, {1, 5, 9})));
  // The box includes its boundary.
  EXPECT_TRUE(box.contains({1, 5, 9}));
  EXPECT_FALSE(box.contains({1.1, 5, 9}));
}

TEST(VkGeExtents3d, TransformGivesTheBoxOfTheMovedCorners) {
  VkGeExtents3d box({0, 0, 0}, {2, 1, 1});
  VkGeMatrix3d m;
  m.setToRotation(std::numbers::pi / 4, VkGeVector3d::kZAxis);
  // Multiplying from the left makes the shift act after the turn. The corner (2, 1) turns to (s,
  // 3s), (0, 1) to (-s, s) and (2, 0) to (2s, 2s), which gives the expected bounds.
  m.preMultBy(VkGeMatrix3d().setToTranslation({10, 0, 0}));
  box.transformBy(m);
  const double s = std::sqrt(0.5);
  EXPECT_TRUE(box.isEqualTo(VkGeExtents3d({10 - s, 0, 0}, {10 + 2 * s, 3 * s, 1}), VkGeTol(1e-12, 1e-12)));
  VkGeExtents3d invalid;
  // An empty box stays empty; moving its inverted corners could otherwise yield a huge valid one.
  invalid.transformBy(m);
  EXPECT_FALSE(invalid.isValidExtents());
  EXPECT_TRUE(invalid.isEqualTo(VkGeExtents3d::kInvalid));
}

TEST(VkGeExtents2d, ComparesWithinTheTolerance) {
  VkGeExtents2d a, b;
  EXPECT_FALSE(a.isValidExtents());
  a.addPoint({0, 0}).addPoint({1, 2});
  // The order in which points arrive does not matter, and 1e-12 is within the default tolerance.
  b.addPoint({1, 2 + 1e-12}).addPoint({0, 0});
  EXPECT_TRUE(a.isEqualTo(b));
  b.addPoint({0, 2.1});
  EXPECT_FALSE(a.isEqualTo(b));
}

TEST(VkGeInterval, BoundsDecideContainmentWithinTheTolerance) {
  const VkGeInterval unbounded;
  EXPECT_FALSE(unbounded.isBoundedBelow() || unbounded.isBoundedAbove());
  EXPECT_EQ(unbounded.lowerBound(), 0.0);
  EXPECT_TRUE(unbounded.contains(-1e300));
  // A length of -1 marks an unbounded interval, and lowerBound still returns 0 there, so callers
  // must ask for the flags first.
  EXPECT_EQ(unbounded.length(), -1.0);

  const VkGeInterval span(5.0, 2.0);  // swapped into order
  EXPECT_EQ(span.lowerBound(), 2.0);
  EXPECT_EQ(span.upperBound(), 5.0);
  EXPECT_EQ(span.tolerance(), 1e-12);
  EXPECT_EQ(span.length(), 3.0);
  EXPECT_TRUE(span.contains(5.0 + 5e-13));
  EXPECT_FALSE(span.contains(5.0 + 1e-9));

  // Bounded below at 1 only: the last argument is ignored because its flag is false.
  const VkGeInterval below(true, false, 1.0, 0.0);
  EXPECT_TRUE(below.contains(1e9));
  EXPECT_FALSE(below.contains(0.5));
  EXPECT_FALSE(below.isBounded());
}

}  // namespace
