// Curve loops keep the plane, the curve samples and the sense they work out:
// what they answer follows every change of the curves.

#include <gtest/gtest.h>

#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "hv/vk_hv_spatial.h"

namespace {

VkSharedPtr<VkGeCurve3d> segment(const VkGePoint3d& a, const VkGePoint3d& b) {
  return VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d(a, b));
}

// Gives a default vector when the loop has no plane, so that a comparison with a unit normal fails
// in the test instead of a null plane being dereferenced.
VkGeVector3d planeNormal(const VkHvCurveLoop& loop) {
  VkSmartPtr<VkHvPlane> plane;
  if (loop.getPlane(plane) != eOk || !plane) return VkGeVector3d();
  return plane->getNormal();
}

// The unit square counter-clockwise about +Z.
VkSmartPtr<VkHvCurveLoop> square() {
  VkSmartPtr<VkHvCurveLoop> loop;
  VkHvCurveLoop::makeCurveLoop({segment({0, 0, 0}, {1, 0, 0}), segment({1, 0, 0}, {1, 1, 0}),
                                segment({1, 1, 0}, {0, 1, 0}), segment({0, 1, 0}, {0, 0, 0})},
                               loop);
  return loop;
}

// The plane is asked for after each append on the same loop, so an answer kept from the step
// before would show up as a wrong result.
TEST(VkHvCurveLoop, ThePlaneFollowsEveryChangeOfTheCurves) {
  const VkSmartPtr<VkHvCurveLoop> loop = VkHvCurveLoop::create();
  VkSmartPtr<VkHvPlane> plane;
  EXPECT_EQ(loop->getPlane(plane), eNotApplicable) << "an empty loop spans no plane";
  ASSERT_TRUE(loop->append(segment({0, 0, 0}, {1, 0, 0})));
  EXPECT_EQ(loop->getPlane(plane), eNotApplicable) << "one segment spans no plane";
  ASSERT_TRUE(loop->append(segment({1, 0, 0}, {1, 1, 0})));
  // The normal follows the order of travel by the right-hand rule: (1, 0, 0) and then (0, 1, 0)
  // give (0, 0, 1).
  EXPECT_TRUE(planeNormal(*loop).isEqualTo({0, 0, 1})) << "two segments span one";
  // The segment starts where the last one ended, so append takes it, but it climbs to z = 3. The
  // plane found for the first two segments must be given up.
  ASSERT_TRUE(loop->append(segment({1, 1, 0}, {0, 1, 3})));
  EXPECT_EQ(loop->getPlane(plane), eNotApplicable) << "a segment that leaves the plane";

  const VkSmartPtr<VkHvCurveLoop> closed = square();
  ASSERT_TRUE(closed);
  EXPECT_TRUE(planeNormal(*closed).isEqualTo({0, 0, 1}));
  closed->flip();
  EXPECT_TRUE(planeNormal(*closed).isEqualTo({0, 0, -1})) << "the loop runs the other way";
}

TEST(VkHvCurveLoop, EachPlaneAskedForIsTheCallersOwn) {
  const VkSmartPtr<VkHvCurveLoop> loop = square();
  VkSmartPtr<VkHvPlane> first, second;
  ASSERT_EQ(loop->getPlane(first), eOk);
  ASSERT_EQ(loop->getPlane(second), eOk);
  // Separate objects with equal frames: a caller may change the plane it got without touching what
  // the next caller receives.
  EXPECT_NE(first.get(), second.get());
  EXPECT_TRUE(first->getOrigin().isEqualTo(second->getOrigin()));
  EXPECT_TRUE(first->getXVector().isEqualTo(second->getXVector()));
  EXPECT_TRUE(first->getYVector().isEqualTo(second->getYVector()));
}

// Readers of the normal take it from the frame instead of a plane: it must
// be the plane's to the last bit, and follow the loop's changes like it.
TEST(VkHvCurveLoop, TheFrameIsThePlanesOwn) {
  const VkSmartPtr<VkHvCurveLoop> loop = square();
  // The unflipped pass comes first on purpose: the frame has been worked out by the time flip()
  // runs, so the second pass fails if the loop goes on answering with the old one.
  for (const bool flipped : {false, true}) {
    SCOPED_TRACE(flipped ? "flipped" : "as made");
    if (flipped) loop->flip();
    VkSmartPtr<VkHvPlane> plane;
    ASSERT_EQ(loop->getPlane(plane), eOk);
    const VkHvCurveLoop::PlaneFrame& frame = loop->planeFrame();
    ASSERT_EQ(frame.result, eOk);
    const VkGeVector3d normal = frame.planeNormal(), planes = plane->getNormal();
    // The components are compared with == because isEqualTo allows a tolerance and would hide a
    // difference in the last bits.
    EXPECT_TRUE(normal.x == planes.x && normal.y == planes.y && normal.z == planes.z);
    EXPECT_TRUE(normal.isEqualTo({0, 0, flipped ? -1.0 : 1.0}));
    EXPECT_TRUE(frame.origin.isEqualTo(plane->getOrigin()));
    EXPECT_TRUE(frame.xAxis.isEqualTo(plane->getXVector()));
  }
  const VkSmartPtr<VkHvCurveLoop> single = VkHvCurveLoop::create();
  ASSERT_TRUE(single->append(segment({0, 0, 0}, {1, 0, 0})));
  EXPECT_EQ(single->planeFrame().result, eNotApplicable);
}

TEST(VkHvCurveLoop, CurveSamplesFollowAppendsAndFlips) {
  const VkSmartPtr<VkHvCurveLoop> loop = VkHvCurveLoop::create();
  ASSERT_TRUE(loop->append(segment({0, 0, 0}, {2, 0, 0})));
  // Reading the samples before the second append makes the loop work them out for one curve, so
  // the next reading shows whether the new curve is added to them.
  ASSERT_EQ(loop->curveSamples().size(), 1u);
  // A half circle of radius 1 about (1, 0, 0), from the end of the segment back to its start, so
  // it closes the loop.
  const VkSharedPtr<VkGeCurve3d> arc(
      new VkGeCircArc3d(VkGePoint3d(2, 0, 0), VkGePoint3d(1, 1, 0), VkGePoint3d(0, 0, 0)));
  ASSERT_TRUE(loop->append(arc));
  const VkArray<VkArray<VkGePoint3d>>& samples = loop->curveSamples();
  ASSERT_EQ(samples.size(), 2u);
  VkArray<VkGePoint3d> expected;
  arc->appendSamplePoints(nullptr, 0.0, expected);
  ASSERT_EQ(samples[1].size(), expected.size());
  for (unsigned i = 0; i < expected.size(); ++i) EXPECT_TRUE(samples[1][i].isEqualTo(expected[i])) << i;
  // Flipping reverses both the order of the curves and each curve: the arc now runs from (0, 0, 0)
  // to (2, 0, 0), then the segment from (2, 0, 0) back to the origin. The samples are asked for
  // afresh below, not read through the reference taken before the flip.
  loop->flip();
  ASSERT_EQ(loop->curveSamples().size(), 2u);
  EXPECT_TRUE(loop->curveSamples()[0].first().isEqualTo({0, 0, 0})) << "the arc comes first, reversed";
  EXPECT_TRUE(loop->curveSamples()[1].last().isEqualTo({0, 0, 0}));
}

TEST(VkHvCurveLoop, TheSenseFollowsFlipsAndAppends) {
  const VkSmartPtr<VkHvCurveLoop> loop = square();
  bool ccw = false;
  ASSERT_EQ(loop->isCCW({0, 0, 1}, ccw), eOk);
  EXPECT_TRUE(ccw);
  // The loop itself has not changed here, only the side it is seen from, so a kept sense has to
  // take account of the normal it was worked out for.
  ASSERT_EQ(loop->isCCW({0, 0, -1}, ccw), eOk);
  EXPECT_FALSE(ccw) << "asked again about the other side";
  loop->flip();
  ASSERT_EQ(loop->isCCW({0, 0, 1}, ccw), eOk);
  EXPECT_FALSE(ccw) << "the flipped loop runs clockwise";

  // An open loop has no sense until it is closed; the triangle it closes
  // into runs counter-clockwise.
  const VkSmartPtr<VkHvCurveLoop> open = VkHvCurveLoop::create();
  ASSERT_TRUE(open->append(segment({0, 0, 0}, {1, 0, 0})));
  ASSERT_TRUE(open->append(segment({1, 0, 0}, {0, 1, 0})));
  // Two segments that do not meet again already span a plane, yet the path from (0, 0, 0) to (0,
  // 1, 0) is open, so the sense is refused while a normal could be given.
  EXPECT_EQ(open->isCCW({0, 0, 1}, ccw), eNotApplicable);
  ASSERT_TRUE(open->append(segment({0, 1, 0}, {0, 0, 0})));
  // Cleared so that the true expected below can only come from the call that follows.
  ccw = false;
  ASSERT_EQ(open->isCCW({0, 0, 1}, ccw), eOk);
  EXPECT_TRUE(ccw);
}

}  // namespace
