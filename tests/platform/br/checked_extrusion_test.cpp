// An extrusion checked once builds the same solid every time it is asked,
// and measures the box of that solid without building it, bit for bit: the
// exporter writes what it derives from the box, so even the sign of a zero
// coordinate must be the one the solid's own box gives.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "br/vk_br_extrusion.h"
#include "br_test_support.h"
#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_nurb_curve3d.h"

namespace {

struct Case {
  const char* name;
  VkArray<VkBrProfileLoop> loops;
  VkGeVector3d direction;
  double depth;
};

std::vector<Case> cases() {
  const double r = 2.0;
  const VkBrProfileLoop circle{VkSharedPtr<VkGeCurve3d>(new VkGeCircArc3d(
      {1, 1, 0}, VkGeVector3d::kZAxis, VkGeVector3d::kXAxis, r, 0.0, 2 * std::numbers::pi))};
  // A quarter ring: two arcs and two radial lines.
  const VkBrProfileLoop ring{line({5, 0, 0}, {6, 0, 0}),
                             arcThrough({6, 0, 0}, {6 / std::sqrt(2.0), 6 / std::sqrt(2.0), 0}, {0, 6, 0}),
                             line({0, 6, 0}, {0, 5, 0}),
                             arcThrough({0, 5, 0}, {5 / std::sqrt(2.0), 5 / std::sqrt(2.0), 0}, {5, 0, 0})};
  const VkBrProfileLoop arch{line({0, 0, 0}, {4, 0, 0}),
                             VkSharedPtr<VkGeCurve3d>(new VkGeNurbCurve3d(
                                 2, {0, 0, 0, 1, 1, 1}, {{4, 0, 0}, {2, 4, 0}, {0, 0, 0}}))};
  // Its largest x is 0 at two corners, -0 at the first (a segment starting
  // at -0 towards negative x keeps the sign), 0 at the last: which one the
  // box keeps depends on the order the solid's faces add their corners.
  const VkBrProfileLoop signedZeros = polygonLoop({{-0.0, 1, 0}, {-2, 1, 0}, {-2, 0, 0}, {0.0, 0, 0}});
  return {
      {"a wall profile running counter-clockwise", {rectangleLoop(0, 0, 10, 0.3)}, {0, 0, 1}, 3.0},
      {"a wall profile running clockwise",
       {polygonLoop({{0, 0, 0}, {0, 0.3, 0}, {10, 0.3, 0}, {10, 0, 0}})},
       {0, 0, 1},
       3.0},
      {"downwards", {rectangleLoop(-1, -2, 1, 2, 5)}, {0, 0, -1}, 2.5},
      {"a negative depth", {rectangleLoop(-1, -2, 1, 2)}, {0, 0, 1}, -2.5},
      {"an oblique direction", {rectangleLoop(0, 0, 2, 1)}, {1, -2, 1}, 4.0},
      {"a slab with holes given either way",
       {rectangleLoop(0, 0, 8, 6), rectangleLoop(1, 1, 2, 2), polygonLoop({{4, 4, 0}, {4, 5, 0}, {6, 5, 0}})},
       {0, 0, 1},
       0.25},
      {"a whole circle", {circle}, {0, 0, 1}, 3.0},
      {"a quarter ring of arcs", {ring}, {0, 0, -1}, 1.5},
      {"a profile in a vertical plane",
       {polygonLoop({{0, 0, 0}, {0, 3, 0}, {0, 3, 2}, {0, 0, 2}})},
       {1, 0, 0},
       0.2},
      {"a spline arch", {arch}, {0, 0, 1}, 3.0},
      {"zeros of both signs", {signedZeros}, {0, 0, 1}, 1.0},
      {"zeros of both signs, downwards", {signedZeros}, {-0.0, 0.0, -1}, 1.0},
  };
}

// The box of a solid as its faces give it, in face order: what
// VkBrBrep::getExtents works out when the solid was built without a box.
VkGeExtents3d facesBox(const VkBrBrep& brep) {
  VkGeExtents3d box;
  for (int i = 0; i < brep.numFaces(); ++i) box.addExt(brep.face(i).getExtents());
  return box;
}

// A built extrusion keeps the caps' box as its own: it must be the faces' box.
TEST(VkBrExtrusion, BoxIsTheBuiltSolidsBoxBitForBit) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const VkBrExtrusion extrusion(c.loops, c.direction, c.depth);
    const VkBrBrep built = extrusion.build();
    EXPECT_EQ(bitsOf(extrusion.getExtents()), bitsOf(facesBox(built)));
    EXPECT_EQ(bitsOf(built.getExtents()), bitsOf(facesBox(built)));
    EXPECT_EQ(bitsOf(extrusion.getExtents()),
              bitsOf(vkBrMakeExtrusion(c.loops, c.direction, c.depth).getExtents()));
  }
}

// Building must leave the checked profile as it was: a second solid is the
// first one again, part for part.
TEST(VkBrExtrusion, BuildsTheSameSoundSolidEachTime) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const VkBrExtrusion extrusion(c.loops, c.direction, c.depth);
    const VkBrBrep first = extrusion.build();
    const VkBrBrep second = extrusion.build();
    expectSoundBrep(second);
    ASSERT_EQ(second.numFaces(), first.numFaces());
    ASSERT_EQ(second.numVertices(), first.numVertices());
    for (int v = 0; v < first.numVertices(); ++v)
      EXPECT_TRUE(second.vertex(v).point().isEqualTo(first.vertex(v).point(), VkGeTol(0.0, 0.0))) << v;
    for (int f = 0; f < first.numFaces(); ++f) {
      EXPECT_EQ(second.face(f).surfaceType(), first.face(f).surfaceType()) << f;
      EXPECT_EQ(second.face(f).isReversed(), first.face(f).isReversed()) << f;
    }
    EXPECT_EQ(volumeOf(second), volumeOf(first));
  }
}

}  // namespace
