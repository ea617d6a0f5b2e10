/*
 * Copies a solid with curved and flat faces and a hole through several matrices and checks that
 * volume, face areas, surface types, vertices and box follow. Faces and vertices are compared by
 * index, so a copy must keep the original's numbering. Measuring the original before copying it
 * shows whether a kept volume or box leaks into the copy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "br_test_support.h"
#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"

namespace {

VkBrBrep curvedSlab() {
  // A half disc of radius 2 with a square hole, 0.5 thick.
  const VkBrProfileLoop outer{
      VkSharedPtr<VkGeCurve3d>(new VkGeCircArc3d({2, 0, 0}, {0, 2, 0}, {-2, 0, 0})),
      VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d({-2, 0, 0}, {2, 0, 0})),
  };
  return vkBrMakeExtrusion(VkArray<VkBrProfileLoop>{outer, rectangleLoop(-0.5, 0.5, 0.5, 1.0)}, {0, 0, 1},
                           0.5);
}

TEST(VkBrBrep, MovedTurnedMirroredAndScaledCopiesKeepTheirMeasures) {
  const VkBrBrep original = curvedSlab();
  const double volume = volumeOf(original);
  // The half disc has area 2 pi and the hole 1 x 0.5, all 0.5 thick.
  EXPECT_NEAR(volume, (std::numbers::pi * 2.0 - 0.5) * 0.5, 1e-9);
  // The mirror maps x to 1 - x, which reverses the sense of every loop, yet the copy's volume must
  // still come out positive. Scaling by 2 multiplies volume by 8 and areas by 4.
  const struct {
    const char* name;
    VkGeMatrix3d m;
    double scale;
  } cases[] = {
      {"turned and moved", VkGeMatrix3d().setToRotation(0.8, {1, 2, 2}, {5, -3, 1}), 1.0},
      {"mirrored", VkGeMatrix3d().setCoordSystem({1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 1.0},
      {"scaled", VkGeMatrix3d().setToScaling(2.0, {1, 1, 1}), 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const VkBrBrep moved = original.transformedBy(c.m);
    // The original's volume is kept once measured: a copy measures its own.
    EXPECT_NEAR(volumeOf(moved), volume * std::pow(c.scale, 3), 1e-9);
    for (int f = 0; f < original.numFaces(); ++f) {
      double before = 0.0, after = 0.0;
      ASSERT_EQ(original.face(f).getArea(before), eOk);
      ASSERT_EQ(moved.face(f).getArea(after), eOk);
      EXPECT_NEAR(after, before * c.scale * c.scale, 1e-9);
      EXPECT_EQ(moved.face(f).surfaceType(), original.face(f).surfaceType());
    }
    VkGePoint3d vertex = original.vertex(3).point();
    EXPECT_TRUE(moved.vertex(3).point().isEqualTo(vertex.transformBy(c.m)));
    expectSoundBrep(moved);
  }
  // The original is untouched.
  EXPECT_NEAR(volumeOf(original), volume, 1e-12);
  // Stretching y alone by 3 would turn the round side into an elliptic one, so such a matrix must
  // throw.
  EXPECT_THROW(
      original.transformedBy(VkGeMatrix3d().setCoordSystem({0, 0, 0}, {1, 0, 0}, {0, 3, 0}, {0, 0, 1})),
      VkError);
}

TEST(VkBrBrep, ExtentsFollowTheMovedSolid) {
  const VkBrBrep slab = curvedSlab();
  EXPECT_TRUE(slab.getExtents().isEqualTo(VkGeExtents3d({-2, 0, 0}, {2, 2, 0.5}), VkGeTol(1e-9, 1e-9)));
  const VkBrBrep turned = slab.transformedBy(VkGeMatrix3d().setToRotation(std::numbers::pi / 2, {0, 0, 1}));
  // A quarter turn maps (x, y) to (-y, x). The extreme at 2 lies in the middle of the arc, not at
  // a vertex, so a box of the vertices alone would fall short.
  EXPECT_TRUE(turned.getExtents().isEqualTo(VkGeExtents3d({-2, -2, 0}, {0, 2, 0.5}), VkGeTol(1e-9, 1e-9)));
  // Each solid keeps its own box once worked out: the copy's is not the original's.
  EXPECT_TRUE(slab.getExtents().isEqualTo(VkGeExtents3d({-2, 0, 0}, {2, 2, 0.5}), VkGeTol(1e-9, 1e-9)));
  // A solid without faces gives an empty box instead of an error.
  EXPECT_FALSE(VkBrBrep().getExtents().isValidExtents());
  EXPECT_EQ(VkBrBrep().numFaces(), 0);
}

}  // namespace
