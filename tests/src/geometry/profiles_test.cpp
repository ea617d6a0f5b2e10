// Profiles of planar curve loops: rectangles and circles as parameterized
// profiles, everything else as arbitrary profiles with voids, loops turned
// outer counter-clockwise and holes clockwise, the plane of a loop set and
// the perimeters the quantities read.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ge/vk_ge_circ_arc3d.h"
#include "geometry/curve_loop_profiles.h"
#include "hv/vk_hv_gcurve.h"
#include "src/geometry/extrusion_shapes.h"
#include "src/geometry/geometry_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace VkIfc;
constexpr double kPi = std::numbers::pi;
// The loops made by rectangle() and circle() lie in z = 0, so this vector is their normal as well
// as the default direction of the profile builder.
const VkGeVector3d Z = VkGeVector3d::kZAxis;

// Takes two opposite corners, not a corner and a size: rectangle(1, 1, 3, 2) is 2 by 1. The loop
// starts at (x0, y0) and runs counter-clockwise seen against Z, which the winding tests rely on.
VkSmartPtr<VkHvCurveLoop> rectangle(double x0, double y0, double x1, double y1) {
  return curveLoop(rectangleLoop(x0, y0, x1, y1));
}
VkSmartPtr<VkHvCurveLoop> circle(double x, double y, double radius) {
  return curveLoop(circleLoop({x, y, 0}, radius));
}
// Flips the loop in place and hands back the same object. Only the pointer is copied, so a loop
// that the caller keeps elsewhere is turned too; the tests pass freshly made ones.
VkSmartPtr<VkHvCurveLoop> reversed(VkSmartPtr<VkHvCurveLoop> loop) {
  loop->flip();
  return loop;
}
// A failing isCCW would leave the answer at false, which reads as clockwise. The expected status
// keeps such a failure from passing as a result.
bool runsCounterClockwise(const VkHvCurveLoop& loop) {
  bool ccw = false;
  EXPECT_EQ(loop.isCCW(Z, ccw), eOk);
  return ccw;
}

// GoogleTest makes a new fixture for each test, so a length scale set in one test does not reach
// the next. Lengths read back from the model carry that scale, while directions do not.
class Profiles : public ::testing::Test {
 protected:
  // The array is const but holds pointers, and the builder may flip the loops behind them. A test
  // that looks at a loop afterwards sees it as the builder left it.
  VkDAIObjectId profile(const CurveLoopArray& loops, const VkGeMatrix3d& plane = VkGeMatrix3d::kIdentity,
                        const VkGeVector3d& direction = Z) {
    return buildProfileFromCurveLoops(m_run.model(), L"P-1", loops, plane, direction);
  }
  VkArray<double> location(const VkDAIObjectId& profile) {
    return m_run.coordinates(ifc().ref(ifc().ref(profile, kPosition), kLocation));
  }
  // The reference direction is the profile's own X axis, the one XDim is measured along. It has to
  // be read together with the two dimensions to know which side is which.
  VkArray<double> refDirection(const VkDAIObjectId& profile) {
    VkArray<double> ratios;
    ifc().attr(ifc().ref(ifc().ref(profile, kPosition), kRefDirection), kDirectionRatios).getValue(ratios);
    return ratios;
  }
  IfcTestModel& ifc() { return m_run.ifc(); }

  GeometryRun m_run{8};
};

// The plane of a loop starts at its first vertex with X along its first side.
TEST_F(Profiles, ARectangleIsSizedAlongTheSidesAtItsFourthVertexAndPlacedAtItsCentre) {
  m_run.setLengthScale(0.5);
  const CurveLoopArray loops{rectangle(1, 1, 3, 2)};
  VkGeMatrix3d plane;
  ASSERT_TRUE(computeLoopsPlaneMatrix(loops, Z, plane));
  EXPECT_EQ(plane.getCsOrigin(), VkGePoint3d(1, 1, 0));
  const VkDAIObjectId rect = profile(loops, plane);
  ASSERT_EQ(m_run.entity(rect), "IfcRectangleProfileDef");
  EXPECT_EQ(ifc().text(rect, kProfileType), "AREA");
  EXPECT_EQ(ifc().text(rect, kProfileName), "P-1");
  // Vertex 3 is (1, 2): the side to vertex 0 is 1 long, the side to vertex 2 is 2 long.
  EXPECT_DOUBLE_EQ(ifc().real(rect, kXDim), 0.5);
  // The side from vertex 3 to vertex 2 is 2 long, and the scale of 0.5 halves it to 1.
  EXPECT_DOUBLE_EQ(ifc().real(rect, kYDim), 1.0);
  // The centre is (2, 1.5) in the model and (1, 0.5) from the plane's origin at (1, 1), which the
  // scale halves to (0.5, 0.25).
  EXPECT_EQ(location(rect), VkArray<double>({0.5, 0.25}));
  // From vertex 3 at (1, 2) to vertex 0 at (1, 1) the direction is (0, -1), the same side that
  // gave XDim.
  EXPECT_EQ(refDirection(rect), VkArray<double>({0.0, -1.0}));
}

TEST_F(Profiles, ARectangleInAPlaneWhoseYAxisIsVerticalHasItsSidesExchanged) {
  // In the XZ plane, running +X then +Z: the plane's Y axis points up.
  const CurveLoopArray loops{curveLoop(polygonLoop({{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}}))};
  VkGeMatrix3d plane;
  ASSERT_TRUE(computeLoopsPlaneMatrix(loops, VkGeVector3d(0, -1, 0), plane));
  // The exchange under test depends on this axis, so the test stops here if the plane comes out
  // otherwise.
  ASSERT_EQ(plane.getCsYAxis(), Z);
  const VkDAIObjectId rect = profile(loops, plane, plane.getCsZAxis());
  ASSERT_EQ(m_run.entity(rect), "IfcRectangleProfileDef");
  // Vertex 3 is (0, 0, 1), with a side of 1 to vertex 0 and a side of 2 to vertex 2. The rule for
  // a lying rectangle would give XDim = 1; here the longer side is XDim, and the reference
  // direction turns with it to (1, 0).
  EXPECT_DOUBLE_EQ(ifc().real(rect, kXDim), 2.0);
  EXPECT_DOUBLE_EQ(ifc().real(rect, kYDim), 1.0);
  EXPECT_EQ(refDirection(rect), VkArray<double>({1.0, 0.0}));
}

TEST_F(Profiles, CirclesAndConcentricCirclesArePlacedAtTheirCentreInThePlane) {
  // The scale applies to the radius and the placement alike: 0.5 becomes 1, and the centre (1, 1)
  // becomes (2, 2).
  m_run.setLengthScale(2.0);
  const VkDAIObjectId solid = profile({circle(1, 1, 0.5)});
  ASSERT_EQ(m_run.entity(solid), "IfcCircleProfileDef");
  EXPECT_DOUBLE_EQ(ifc().real(solid, kRadius), 1.0);
  EXPECT_EQ(location(solid), VkArray<double>({2.0, 2.0}));
  EXPECT_EQ(refDirection(solid), VkArray<double>({1.0, 0.0}));

  // The inner circle may come first: the wall is as thick either way.
  for (const bool innerFirst : {false, true}) {
    const VkDAIObjectId hollow = innerFirst ? profile({circle(1, 1, 0.375), circle(1, 1, 0.5)})
                                            : profile({circle(1, 1, 0.5), circle(1, 1, 0.375)});
    ASSERT_EQ(m_run.entity(hollow), "IfcCircleHollowProfileDef") << innerFirst;
    EXPECT_DOUBLE_EQ(ifc().real(hollow, kRadius), 1.0) << innerFirst;
    // The wall is the difference of the radii after scaling, (0.5 - 0.375) x 2 = 0.25. Radius is
    // that of the larger circle, whichever loop holds it.
    EXPECT_DOUBLE_EQ(ifc().real(hollow, kWallThickness), 0.25) << innerFirst;
  }
}

// The circle lies in the XY plane, while the given plane has its normal along -Y, so the two stand
// at right angles. The circle builder is called directly and answers with a null id.
TEST_F(Profiles, ACircleTiltedAgainstThePlaneIsNoCircleProfile) {
  VkGeMatrix3d tilted;
  tilted.setCoordSystem(VkGePoint3d::kOrigin, VkGeVector3d::kXAxis, Z, VkGeVector3d(0, -1, 0));
  EXPECT_TRUE(buildCircleProfile(m_run.model(), L"", {circle(0, 0, 1)}, tilted, Z).isNull());
}

TEST_F(Profiles, LoopsThatAreNoRectangleOrCircleGiveAnArbitraryProfileWithTheirHolesAsVoids) {
  struct Case {
    const char* what;
    CurveLoopArray loops;
    const char* entity;
    // The first loop is the outline and the others are its holes, so this is the number of loops
    // less one.
    int voids;
  };
  // In the cases with holes, each hole lies within its outline. The circle about (0.5, 0) with
  // radius 1, for instance, reaches x = 1.5 inside the radius of 2, so only the shifted centre
  // keeps that pair from being a hollow circle.
  const Case cases[] = {
      {"a triangle",
       {curveLoop(polygonLoop({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}))},
       "IfcArbitraryClosedProfileDef",
       0},
      {"circles of two centres", {circle(0, 0, 2), circle(0.5, 0, 1)}, "IfcArbitraryProfileDefWithVoids", 1},
      {"a circle about a square",
       {circle(0, 0, 2), rectangle(-0.5, -0.5, 0.5, 0.5)},
       "IfcArbitraryProfileDefWithVoids",
       1},
      {"a square with two holes",
       {rectangle(0, 0, 10, 10), rectangle(1, 1, 2, 2), rectangle(5, 5, 6, 6)},
       "IfcArbitraryProfileDefWithVoids",
       2},
      // Three concentric circles are never tried as a hollow circle.
      {"three rings",
       {circle(0, 0, 3), circle(0, 0, 2), circle(0, 0, 1)},
       "IfcArbitraryProfileDefWithVoids",
       2},
  };
  for (const Case& c : cases) {
    const VkDAIObjectId arbitrary = profile(c.loops);
    ASSERT_EQ(m_run.entity(arbitrary), c.entity) << c.what;
    EXPECT_EQ(ifc().text(arbitrary, kProfileType), "AREA") << c.what;
    EXPECT_EQ(m_run.entity(ifc().ref(arbitrary, kOuterCurve)), "IfcPolyline") << c.what;
    // A closed profile without voids has no InnerCurves attribute, so the count is read only where
    // holes are expected.
    if (c.voids > 0) {
      EXPECT_EQ(ifc().count(arbitrary, kInnerCurves), c.voids) << c.what;
    }
  }
}

// An open loop bounds nothing: no closed profile is made of it, and an open
// hole is left out of its outer loop's profile.
TEST_F(Profiles, OpenLoopsBoundNoArea) {
  // Three lines lead from (0, 0) to (0.5, 1.5) and never return to the start.
  const VkSmartPtr<VkHvCurveLoop> open = VkHvCurveLoop::create();
  ASSERT_TRUE(open->append(*VkHvGLine::create({0, 0, 0}, {1, 0, 0})));
  ASSERT_TRUE(open->append(*VkHvGLine::create({1, 0, 0}, {1, 1, 0})));
  ASSERT_TRUE(open->append(*VkHvGLine::create({1, 1, 0}, {0.5, 1.5, 0})));
  EXPECT_TRUE(profile({open}).isNull());
  // The closed loop behind the open one does not step in as the outline: without a closed first
  // loop there is no profile.
  EXPECT_TRUE(profile({open, rectangle(0.2, 0.2, 0.4, 0.4)}).isNull());
  // The outline is a triangle, so the result cannot be a rectangle profile. The entity without
  // voids shows that the open hole was dropped.
  const VkDAIObjectId withOpenHole =
      profile({curveLoop(polygonLoop({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}})), open});
  EXPECT_EQ(m_run.entity(withOpenHole), "IfcArbitraryClosedProfileDef");
}

TEST_F(Profiles, TheOuterLoopIsTurnedCounterClockwiseAndTheHolesClockwise) {
  // Both loops start the wrong way round, the outline clockwise and the hole counter-clockwise, so
  // the builder has to turn each of them.
  const CurveLoopArray loops{reversed(curveLoop(polygonLoop({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}))),
                             rectangle(0.5, 0.5, 1, 1)};
  ASSERT_FALSE(runsCounterClockwise(*loops[0]));
  ASSERT_TRUE(runsCounterClockwise(*loops[1]));
  ASSERT_EQ(m_run.entity(profile(loops)), "IfcArbitraryProfileDefWithVoids");
  // The turn is made on the caller's own loops, not on copies, and it lasts after the profile has
  // been built.
  EXPECT_TRUE(runsCounterClockwise(*loops[0]));
  EXPECT_FALSE(runsCounterClockwise(*loops[1]));
}

// Without an outline there every extruded body of the view would be lost;
// the view's curve is the indexed poly curve, closed by its first point.
TEST(ProfilesInTheReferenceView, SingleLoopsGiveArbitraryProfilesWithIndexedPolyCurveOutlines) {
  GeometryRun run(9);
  const VkGeMatrix3d plane;
  // The rectangle and the circle that give parameterized profiles in the fixture's run give
  // arbitrary ones here.
  const std::pair<CurveLoopArray, const char*> cases[] = {
      {{rectangle(0, 0, 1, 1)}, "IfcArbitraryClosedProfileDef"},
      {{circle(0, 0, 1)}, "IfcArbitraryClosedProfileDef"},
      {{rectangle(0, 0, 4, 4), rectangle(1, 1, 2, 2)}, "IfcArbitraryProfileDefWithVoids"}};
  for (const auto& [loops, entity] : cases) {
    const VkDAIObjectId profile = buildProfileFromCurveLoops(run.model(), L"", loops, plane, Z);
    ASSERT_EQ(run.entity(profile), entity);
    const VkDAIObjectId outline = run.ifc().ref(profile, kOuterCurve);
    ASSERT_EQ(run.entity(outline), "IfcIndexedPolyCurve");
    const VkArray<VkArray<double>> points = run.coordList(run.ifc().ref(outline, kPoints));
    // Even a triangle needs four entries, its three corners and the first one again.
    ASSERT_GE(points.size(), 4u) << entity;
    // Points are rows of one coordinate list here, so the loop is closed by repeating the
    // coordinates, not by referring to the same entity twice.
    EXPECT_EQ(points.first(), points.last()) << entity;
    EXPECT_EQ(points.first().size(), 2u) << entity;
  }
  // The rectangle's outline: its four corners and back to the first.
  const VkDAIObjectId square =
      buildProfileFromCurveLoops(run.model(), L"", {rectangle(0, 0, 1, 1)}, plane, Z);
  EXPECT_EQ(run.coordList(run.ifc().ref(run.ifc().ref(square, kOuterCurve), kPoints)).size(), 5u);
  // Two concentric circles remain a parameterized profile in this run too, unlike the single
  // circle above.
  const VkDAIObjectId hollow =
      buildProfileFromCurveLoops(run.model(), L"", {circle(0, 0, 1), circle(0, 0, 0.5)}, plane, Z);
  EXPECT_EQ(run.entity(hollow), "IfcCircleHollowProfileDef");
}

TEST(LoopsPlane, IsThePlaneOfTheFirstBoundedLoopWithEveryLoopTurnedCounterClockwise) {
  VkGeMatrix3d plane;
  // Neither an empty set nor a loop without curves has a plane. The returned flag is what tells
  // this apart from a plane that happens to be the identity.
  EXPECT_FALSE(computeLoopsPlaneMatrix({}, Z, plane));
  EXPECT_FALSE(computeLoopsPlaneMatrix({VkHvCurveLoop::create()}, Z, plane));

  // A plane that coincides with the model's own axes is a plane all the same.
  const CurveLoopArray atOrigin{rectangle(0, 0, 2, 1)};
  EXPECT_TRUE(computeLoopsPlaneMatrix(atOrigin, Z, plane));
  EXPECT_EQ(plane, VkGeMatrix3d::kIdentity);

  // The plane comes from the first loop alone, yet the second is turned as well. Loops are flipped
  // in place, as in the profile builder.
  const CurveLoopArray clockwise{reversed(rectangle(1, 1, 2, 2)), reversed(rectangle(5, 5, 6, 6))};
  ASSERT_TRUE(computeLoopsPlaneMatrix(clockwise, Z, plane));
  EXPECT_TRUE(runsCounterClockwise(*clockwise[0]));
  EXPECT_TRUE(runsCounterClockwise(*clockwise[1]));
  EXPECT_EQ(plane.getCsZAxis(), Z);
  // The vertex is read after the call, since flipping a loop can change which vertex comes first.
  EXPECT_EQ(plane.getCsOrigin(), clockwise[0]->getCurveLoopVtx()[0]);
}

TEST(LoopsPlane, AWholeCircleGivesItsOwnFrameUntilABoundedLoopGivesAPlane) {
  VkSmartPtr<VkHvCurveLoop> whole;
  // The loop is one arc over the full 2 pi, so it has no corners from which an origin and a first
  // side could be taken.
  ASSERT_EQ(
      VkHvCurveLoop::makeCurveLoop({VkSharedPtr<VkGeCurve3d>(new VkGeCircArc3d(
                                       VkGePoint3d(3, 4, 1), Z, VkGeVector3d(0, 1, 0), 1.0, 0, 2 * kPi))},
                                   whole),
      eOk);
  EXPECT_FALSE(loopNeedsFlip(whole.get(), Z));
  VkGeMatrix3d plane;
  // The frame is taken from the arc itself: its centre is the origin and its reference vector (0,
  // 1, 0) the X axis, not the model's X.
  ASSERT_TRUE(computeLoopsPlaneMatrix({whole}, Z, plane));
  EXPECT_EQ(plane.getCsOrigin(), VkGePoint3d(3, 4, 1));
  EXPECT_EQ(plane.getCsXAxis(), VkGeVector3d(0, 1, 0));
  EXPECT_EQ(plane.getCsZAxis(), Z);

  // The circle comes first but gives way to the square, whose first vertex becomes the origin. Its
  // z is 0, where the circle's centre is at z = 1.
  const CurveLoopArray withSquare{whole, rectangle(2.5, 3.5, 3.5, 4.5)};
  ASSERT_TRUE(computeLoopsPlaneMatrix(withSquare, Z, plane));
  EXPECT_EQ(plane.getCsOrigin(), VkGePoint3d(2.5, 3.5, 0));
}

TEST(LoopPerimeters, AreTheOuterLoopsLengthAndTheSumOfTheClosedHoles) {
  const VkSmartPtr<VkHvCurveLoop> open = VkHvCurveLoop::create();
  ASSERT_TRUE(open->append(*VkHvGLine::create({0, 0, 0}, {1, 0, 0})));
  ASSERT_TRUE(open->append(*VkHvGLine::create({1, 0, 0}, {1, 1, 0})));
  struct Case {
    const char* what;
    CurveLoopArray loops;
    double outer, inner;
  };
  // The two holes measure 4 x 1 and 4 x 1.5, together 10. With an open loop after a closed hole
  // the inner sum is 0, not the 4 of the closed one. An open outer loop gives 0 for itself and
  // leaves the inner sum at 4.
  const Case cases[] = {
      {"no loop", {}, 0, 0},
      {"one loop", {rectangle(0, 0, 3, 2)}, 10, 0},
      {"two holes", {rectangle(0, 0, 10, 10), rectangle(1, 1, 2, 2), rectangle(3, 3, 4.5, 4.5)}, 40, 10},
      {"an open hole", {rectangle(0, 0, 10, 10), rectangle(1, 1, 2, 2), open}, 40, 0},
      {"an open outer loop", {open, rectangle(1, 1, 2, 2)}, 0, 4},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(getOuterLoopPerimeter(c.loops), c.outer) << c.what;
    EXPECT_DOUBLE_EQ(getInnerLoopsPerimeter(c.loops), c.inner) << c.what;
  }
}

TEST(LoopCircle, AllArcsMustShareTheFirstArcsCentre) {
  VkGePoint3d centre;
  double radius = 0;
  EXPECT_TRUE(getLoopCircle(*circle(2, 3, 0.5), centre, radius));
  EXPECT_EQ(centre, VkGePoint3d(2, 3, 0));
  EXPECT_DOUBLE_EQ(radius, 0.5);
  EXPECT_FALSE(getLoopCircle(*rectangle(0, 0, 1, 1), centre, radius));
  // A half circle closed by a flatter arc about another centre.
  const VkSharedPtr<VkGeCurve3d> upper(new VkGeCircArc3d({0, 0, 0}, Z, VkGeVector3d::kXAxis, 1, 0, kPi));
  // This arc about (0, 1) with radius sqrt(2) runs from 225 to 315 degrees, that is from (-1, 0)
  // to (1, 0), exactly between the ends of the upper half circle. The loop is therefore closed and
  // made of arcs only, and just the second centre rules it out as a circle.
  const VkSharedPtr<VkGeCurve3d> lower(
      new VkGeCircArc3d({0, 1, 0}, Z, VkGeVector3d::kXAxis, std::sqrt(2.0), 1.25 * kPi, 1.75 * kPi));
  VkSmartPtr<VkHvCurveLoop> lens;
  ASSERT_EQ(VkHvCurveLoop::makeCurveLoop({upper, lower}, lens), eOk);
  EXPECT_FALSE(getLoopCircle(*lens, centre, radius));
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
