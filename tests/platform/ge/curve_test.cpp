/*
 * Checks the curve classes against geometry that is known by hand. A table of sample curves pairs
 * a maker for each kind with its true length, ends and closedness, and several tests run the same
 * checks over that whole table through the common base class. Makers hand out new objects, which
 * the tests put into unique_ptr at once. Further tests look at single kinds: closest points,
 * extents, sampling by tolerance and by count, and definitions that must be refused. Two sampling
 * tests take the spline from the table by its position, so the order of the table matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_ellip_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "ge/vk_ge_nurb_curve3d.h"
#include "ge/vk_ge_plane.h"
#include "ge/vk_ge_polyline3d.h"
#include "kernel/vk_error.h"

namespace {

constexpr double kPi = std::numbers::pi;

// One row of the shared table: make returns a new curve owned by the caller, and the other fields
// are the answers expected of it. Each call of make gives a fresh object, so a test may change its
// curve freely.
struct CurveCase {
  const char* name;
  std::function<VkGeCurve3d*()> make;
  double length;
  VkGePoint3d start, end;
  bool closed;
};

// Add new rows at the end: the sampling tests fetch the rational quarter circle as
// curveCases()[5].
std::vector<CurveCase> curveCases() {
  // The cosine of 45 degrees, which is the middle weight that makes a quadratic spline over a
  // right angle an exact circular arc.
  const double h = std::sqrt(0.5);
  return {
      {"line segment",
       [] {
         return new VkGeLineSeg3d({0, 0, 0}, {3, 4, 0});
       },
       5.0,
       {0, 0, 0},
       {3, 4, 0},
       false},
      {"quarter arc",
       [] {
         // Centre (1, 1), radius 2, a quarter turn from the X axis: it starts at (1 + 2, 1), ends
         // at (1, 1 + 2) and is 2 * pi / 2 = pi long.
         return new VkGeCircArc3d({1, 1, 0}, VkGeVector3d::kZAxis, VkGeVector3d::kXAxis, 2.0, 0.0, kPi / 2);
       },
       kPi,
       {3, 1, 0},
       {1, 3, 0},
       false},
      {"circle",
       [] {
         // No reference axis is given here, so the expected ends also pin the one the constructor
         // picks: for the normal +Y the circle starts on the -X side.
         return new VkGeCircArc3d({0, 0, 0}, {0, 1, 0}, 1.5);
       },
       3 * kPi,
       {-1.5, 0, 0},
       {-1.5, 0, 0},
       true},
      {"ellipse",
       [] {
         // The perimeter of an ellipse has no elementary formula, so the expected length is a
         // number for the half axes 3 and 1.
         return new VkGeEllipArc3d({0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 3.0, 1.0);
       },
       13.364893220555254,
       {3, 0, 1},
       {3, 0, 1},
       true},
      {"polyline",
       [] {
         return new VkGePolyline3d(VkArray<VkGePoint3d>{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}});
       },
       3.0,
       {0, 0, 0},
       {1, 2, 0},
       false},
      {"rational quarter circle",
       [h] {
         // Three control points of degree 2 need 3 + 2 + 1 = 6 knots. The weight h is captured by
         // value because the maker runs after curveCases has returned.
         return new VkGeNurbCurve3d(2, VkArray<double>{0, 0, 0, 1, 1, 1},
                                    VkArray<VkGePoint3d>{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                                    VkArray<double>{1, h, 1});
       },
       kPi / 2,
       {1, 0, 0},
       {0, 1, 0},
       false},
  };
}

// Central differences to compare analytic derivatives with; any order other than 1 gives the
// second derivative. The parameter t must lie at least d inside the curve's interval, since both
// neighbours are evaluated.
VkGeVector3d finiteDifference(const VkGeCurve3d& c, double t, int order) {
  const double d = 1e-5;
  if (order == 1) return (c.evalPoint(t + d) - c.evalPoint(t - d)) / (2 * d);
  // Subtracting points first gives two small vectors whose difference is then taken. Dividing by d
  // * d = 1e-10 magnifies rounding errors, which is why callers compare second derivatives with a
  // much looser tolerance than first ones.
  return ((c.evalPoint(t + d) - c.evalPoint(t)) - (c.evalPoint(t) - c.evalPoint(t - d))) / (d * d);
}

TEST(VkGeCurve3d, EveryKindAgreesOnLengthEndsDerivativesAndParameters) {
  for (const CurveCase& c : curveCases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<VkGeCurve3d> curve(c.make());
    EXPECT_NEAR(curve->length(), c.length, 1e-9);
    VkGePoint3d start, end;
    // A curve may have no ends, and then the points would not be meaningful, so the test stops
    // here instead of comparing them.
    ASSERT_TRUE(curve->hasStartPoint(start) && curve->hasEndPoint(end));
    EXPECT_TRUE(start.isEqualTo(c.start, VkGeTol(1e-12, 1e-12)));
    EXPECT_TRUE(end.isEqualTo(c.end, VkGeTol(1e-12, 1e-12)));
    EXPECT_EQ(curve->isClosed(), c.closed);
    const VkGeInterval range = curve->getInterval();
    // The fractions stay clear of the interval's ends, so that the steps of finiteDifference to
    // either side remain on the curve.
    for (double f : {0.2, 0.55, 0.8}) {
      const double t = range.lowerBound() + f * range.length();
      VkArray<VkGeVector3d> d;
      // Asking for two derivatives fills d with the first at index 0 and the second at index 1;
      // the point returned must match the plain evaluation.
      const VkGePoint3d p = curve->evalPoint(t, 2, d);
      ASSERT_EQ(d.size(), 2u);
      EXPECT_TRUE(p.isEqualTo(curve->evalPoint(t)));
      EXPECT_TRUE(d[0].isEqualTo(finiteDifference(*curve, t, 1), VkGeTol(1e-6, 1e-6)));
      if (curve->type() != VkGe::kPolyline3d) {  // a polyline bends only at its vertices
        EXPECT_TRUE(d[1].isEqualTo(finiteDifference(*curve, t, 2), VkGeTol(1e-3, 1e-3)));
      }
      // paramOf must undo evalPoint. This works for the closed curves too, as the parameters
      // tested are not at the seam, where two parameters share one point.
      EXPECT_NEAR(curve->paramOf(p), t, 1e-8);
      // Half the range has half the length of a curve of even speed; in general it adds up.
      EXPECT_NEAR(curve->length(range.lowerBound(), t) + curve->length(t, range.upperBound()), c.length,
                  1e-9);
    }
  }
}

// Comparing bytes is stricter than ==, which takes -0.0 and 0.0 for equal although their sign bits
// differ.
bool sameBits(const VkGePoint3d& a, const VkGePoint3d& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The solids' builders compare and store the ends as they are, so they must
// be the curve's points at the ends of its interval to the bit; for a
// segment these need not be the points it was made of.
TEST(VkGeCurve3d, EndsAreTheCurvePointsAtTheIntervalEndsBitForBit) {
  std::vector<std::pair<std::string, std::function<VkGeCurve3d*()>>> curves;
  for (const CurveCase& c : curveCases()) curves.emplace_back(c.name, c.make);
  // Both segments would fail if the end were evaluated as start + (end - start) but reported as
  // given. In the second, 1 - 1e16 rounds to -1e16, so x would come out as 0 instead of 1, and z
  // as 4 instead of 3. In the first, -0.0 + 0.0 gives +0.0, which differs in the sign bit.
  const struct {
    const char* name;
    VkGePoint3d start, end;
  } segments[] = {
      {"a segment from -0", {-0.0, -0.0, 2.0}, {1.0, 3.0, 2.0}},
      {"a segment whose end rounds", {1e16, 0.5, -1e16}, {1.0, 0.5, 3.0}},
  };
  for (const auto& s : segments)
    curves.emplace_back(s.name, [s] { return new VkGeLineSeg3d(s.start, s.end); });
  for (const auto& [name, make] : curves) {
    SCOPED_TRACE(name);
    std::unique_ptr<VkGeCurve3d> curve(make());
    const VkGeInterval range = curve->getInterval();
    VkGePoint3d start, end;
    // Whatever rounding the evaluation does, the reported ends must show the same result, so no
    // tolerance is used below.
    ASSERT_TRUE(curve->hasStartPoint(start) && curve->hasEndPoint(end));
    EXPECT_TRUE(sameBits(start, curve->evalPoint(range.lowerBound())));
    EXPECT_TRUE(sameBits(end, curve->evalPoint(range.upperBound())));
  }
}

TEST(VkGeCurve3d, TransformCopyAndReverseKeepTheShape) {
  const VkGeMatrix3d rigid = VkGeMatrix3d().setToRotation(0.9, {1, -2, 0.5}, {3, 1, -1});
  // Maps x to 1 - x and keeps y and z, so it turns right-handed into left-handed. Curves that
  // store a normal or axes must still run through the mirrored points in the same order.
  const VkGeMatrix3d mirror = VkGeMatrix3d().setCoordSystem({1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  for (const CurveCase& c : curveCases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<VkGeCurve3d> curve(c.make());
    for (const VkGeMatrix3d* m : {&rigid, &mirror}) {
      std::unique_ptr<VkGeCurve3d> moved(curve->copy());
      // Equality is checked before the copy moves. The original is evaluated again below, so a
      // copy that shared its data would be noticed.
      EXPECT_TRUE(moved->isEqualTo(*curve));
      moved->transformBy(*m);
      const VkGeInterval range = curve->getInterval();
      for (double f : {0.0, 0.3, 1.0}) {
        const double t = range.lowerBound() + f * range.length();
        // The moved curve must give the moved point at the same parameter t: a transform may not
        // shift or reverse the parameters.
        VkGePoint3d expected = curve->evalPoint(t);
        expected.transformBy(*m);
        EXPECT_TRUE(moved->evalPoint(t).isEqualTo(expected, VkGeTol(1e-9, 1e-9)));
      }
      // Both maps keep distances, so the length from the table still holds.
      EXPECT_NEAR(moved->length(), c.length, 1e-9);
    }
    std::unique_ptr<VkGeCurve3d> reversed(curve->copy());
    reversed->reverseParam();
    VkGePoint3d start, end;
    reversed->hasStartPoint(start);
    reversed->hasEndPoint(end);
    // Start and end change places. For the closed curves both are the same point, so the open ones
    // carry this check.
    EXPECT_TRUE(start.isEqualTo(c.end, VkGeTol(1e-12, 1e-12)));
    EXPECT_TRUE(end.isEqualTo(c.start, VkGeTol(1e-12, 1e-12)));
    EXPECT_NEAR(reversed->length(), c.length, 1e-9);
    const VkGeInterval range = curve->getInterval();
    const VkGePoint3d inner = curve->evalPoint(range.lowerBound() + 0.3 * range.length());
    // Only the distance is checked, because where the point lies in the reversed parameters is not
    // assumed here.
    EXPECT_NEAR(reversed->distanceTo(inner), 0.0, 1e-9);
    std::unique_ptr<VkGeCurve3d> shifted(curve->copy());
    // A shift of a thousandth is far above the default tolerance, so an isEqualTo that compared
    // only kind or size would fail here.
    shifted->translateBy({0, 0, 1e-3});
    EXPECT_FALSE(shifted->isEqualTo(*curve));
  }
}

// A kind answers to itself and to the kinds it specialises, but not to its siblings: a segment is
// a linear entity and a curve, yet no unbounded line.
TEST(VkGeCurve3d, KindsAnswerTheirOwnAndTheirGeneralKinds) {
  const VkGeLineSeg3d segment({0, 0, 0}, {1, 0, 0});
  const VkGeLine3d line({0, 0, 0}, {0, 0, 2});
  const VkGeCircArc3d arc;
  for (VkGe::EntityId kind : {VkGe::kLineSeg3d, VkGe::kLinearEnt3d, VkGe::kCurve3d, VkGe::kEntity3d}) {
    EXPECT_TRUE(segment.isKindOf(kind)) << kind;
  }
  EXPECT_FALSE(segment.isKindOf(VkGe::kLine3d));
  EXPECT_TRUE(line.isKindOf(VkGe::kLine3d) && line.isKindOf(VkGe::kLinearEnt3d));
  // The number itself is pinned, so a change to the enumeration that shifts it fails here.
  EXPECT_EQ(VkGe::kLine3d, 19);
  EXPECT_TRUE(arc.isKindOf(VkGe::kCircArc3d) && !arc.isKindOf(VkGe::kEllipArc3d));
  // The line was given a direction of length 2 and reports it as a unit vector.
  EXPECT_TRUE(line.direction().isEqualTo({0, 0, 1}));
  VkGePoint3d p;
  // An unbounded line has no start point and answers 0 for its length, so a length of 0 does not
  // prove that a curve is degenerate.
  EXPECT_FALSE(line.hasStartPoint(p));
  EXPECT_EQ(line.length(), 0.0);
  // The line is the Z axis, so height does not count and the distance is that of (3, 4) from the
  // origin.
  EXPECT_NEAR(line.distanceTo({3, 4, 7}), 5.0, 1e-12);
}

TEST(VkGeCircArc3d, ClosestPointsAndPlaneFollowTheArc) {
  const VkGeCircArc3d arc({1, 1, 0}, VkGeVector3d::kZAxis, VkGeVector3d::kXAxis, 2.0, 0.0, kPi / 2);
  // Beyond the arc's ends the nearer end is taken.
  EXPECT_NEAR(arc.paramOf({-1, 1, 0}), kPi / 2, 1e-12);
  // Seen from the centre, this point lies straight down, outside the quarter turn. The start (3,
  // 1) is about 6.3 away and the end (1, 3) is 8 away, so the start's parameter is the answer.
  EXPECT_NEAR(arc.paramOf({1, -5, 0}), 0.0, 1e-12);
  // The height 3 drops out in the projection to the arc's plane; the rest lies at 45 degrees from
  // the centre, where a radius of 2 gives an offset of sqrt(2) in x and y.
  EXPECT_TRUE(arc.closestPointTo({5, 5, 3}).isEqualTo({1 + std::sqrt(2.0), 1 + std::sqrt(2.0), 0}));
  VkGePlane plane;
  arc.getPlane(plane);
  VkGePoint3d origin;
  VkGeVector3d a1, a2;
  plane.get(origin, a1, a2);
  EXPECT_TRUE(origin.isEqualTo({1, 1, 0}) && a1.isEqualTo({1, 0, 0}) && a2.isEqualTo({0, 1, 0}));
  // Three points fix the arc, its sense included.
  const VkGeCircArc3d through({2, 0, 0}, {0, 2, 0}, {-2, 0, 0});
  EXPECT_TRUE(through.center().isEqualTo({0, 0, 0}));
  EXPECT_NEAR(through.radius(), 2.0, 1e-12);
  EXPECT_TRUE(through.normal().isEqualTo({0, 0, 1}));
  EXPECT_NEAR(through.length(), 2 * kPi, 1e-12);
  // Same ends as before but through the lower point, so the sense turns round and the normal
  // becomes -Z.
  const VkGeCircArc3d clockwise({2, 0, 0}, {0, -2, 0}, {-2, 0, 0});
  EXPECT_TRUE(clockwise.normal().isEqualTo({0, 0, -1}));
  // Three points on one line have no circle through them.
  EXPECT_THROW(VkGeCircArc3d({0, 0, 0}, {1, 0, 0}, {2, 0, 0}), VkError);
  // Arcs follow rigid maps and uniform scaling but not a stretch.
  VkGeCircArc3d scaled = arc;
  // Scaling by 3 about the origin takes the radius from 2 to 6.
  scaled.transformBy(VkGeMatrix3d().setToScaling(3.0));
  EXPECT_NEAR(scaled.radius(), 6.0, 1e-12);
  VkGeCircArc3d stretched = arc;
  // Doubling x alone would make an ellipse, which this class cannot hold, so the transform must
  // throw.
  EXPECT_THROW(
      stretched.transformBy(VkGeMatrix3d().setCoordSystem({0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 1})),
      VkError);
}

TEST(VkGeCurve3d, ExtentsAreTight) {
  // From 45 to 135 degrees the ends lie at y = 1 + sqrt(2), about 2.41, but the arc peaks at y = 3
  // in between. A box of the ends alone would be too low, and one of the full circle too large.
  const VkGeCircArc3d arc({1, 1, 0}, VkGeVector3d::kZAxis, VkGeVector3d::kXAxis, 2.0, kPi / 4, 3 * kPi / 4);
  const double s = std::sqrt(2.0);
  EXPECT_TRUE(
      arc.getExtents().isEqualTo(VkGeExtents3d({1 - s, 1 + s, 0}, {1 + s, 3, 0}), VkGeTol(1e-12, 1e-12)));
  const VkGeEllipArc3d ellipse({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 3.0, 1.0);
  EXPECT_TRUE(ellipse.getExtents().isEqualTo(VkGeExtents3d({0, -3, -1}, {0, 3, 1}), VkGeTol(1e-12, 1e-12)));
}

TEST(VkGeCurve3d, SamplesStayWithinTheToleranceAndCountsAreExact) {
  const VkGeCircArc3d arc({0, 0, 0}, VkGeVector3d::kZAxis, VkGeVector3d::kXAxis, 2.0, 0.0, kPi / 2);
  std::unique_ptr<VkGeCurve3d> spline(curveCases()[5].make());
  // The casts give both list entries one common pointer type, without which the loop's list would
  // have no type.
  for (const VkGeCurve3d* curve :
       {static_cast<const VkGeCurve3d*>(&arc), static_cast<const VkGeCurve3d*>(spline.get())}) {
    for (double eps : {0.01, 1e-4}) {
      VkArray<VkGePoint3d> points;
      VkArray<double> params;
      curve->appendSamplePoints(nullptr, eps, points, &params);
      // A curved piece must get at least one inner sample; its two ends alone would not follow it.
      ASSERT_GE(points.size(), 3u);
      ASSERT_EQ(points.size(), params.size());
      VkGePoint3d start, end;
      curve->hasStartPoint(start);
      curve->hasEndPoint(end);
      EXPECT_TRUE(points.first().isEqualTo(start) && points.last().isEqualTo(end));
      for (unsigned i = 0; i + 1 < points.size(); ++i) {
        // On a circular arc the middle of a chord is the chord's point farthest from the curve, so
        // its distance measures the error. The factor on eps below only absorbs rounding.
        const VkGePoint3d chordMid = points[i] + (points[i + 1] - points[i]) * 0.5;
        EXPECT_LE(curve->distanceTo(chordMid), eps * 1.0001);
        EXPECT_TRUE(curve->evalPoint(params[i]).isEqualTo(points[i]));
      }
    }
  }
  VkArray<VkGePoint3d> tenDegrees;
  // A tolerance of 0 asks for the default step instead of an endless refinement.
  arc.appendSamplePoints(nullptr, 0.0, tenDegrees);
  EXPECT_EQ(tenDegrees.size(), 10u);  // 9 steps of 10 degrees
  VkArray<VkGePoint3d> counted;
  VkArray<double> params;
  arc.getSamplePoints(13, counted, &params);
  ASSERT_EQ(counted.size(), 13u);
  // Thirteen points make twelve equal steps, and a quarter turn divided by 12 is pi / 24.
  EXPECT_NEAR(params[1] - params[0], kPi / 24, 1e-15);
  VkArray<VkGePoint3d> segment;
  VkGeLineSeg3d({0, 0, 0}, {10, 0, 0}).appendSamplePoints(nullptr, 0.1, segment);
  // A straight piece needs only its two ends, however long it is.
  EXPECT_EQ(segment.size(), 2u);
  // A segment's samples are its points at the range's ends, exactly as it evaluates them.
  const VkGeLineSeg3d slanted({0.1, 0.2, 0.3}, {7.7, -3.3, 1.9});
  const VkGeInterval middle(0.3, 0.7);
  VkArray<VkGePoint3d> ends;
  VkArray<double> endParams;
  slanted.appendSamplePoints(&middle, 0.0, ends, &endParams);
  ASSERT_EQ(ends.size(), 2u);
  ASSERT_EQ(endParams.size(), 2u);
  // The parameters must come back unrounded, hence the exact comparison.
  EXPECT_EQ(endParams[0], 0.3);
  EXPECT_EQ(endParams[1], 0.7);
  for (unsigned i = 0; i < 2; ++i) {
    const VkGePoint3d exact = slanted.evalPoint(endParams[i]);
    EXPECT_TRUE(ends[i].x == exact.x && ends[i].y == exact.y && ends[i].z == exact.z) << i;
  }
  const VkGeInterval firstHalf(0.0, kPi / 4);
  VkArray<VkGePoint3d> part;
  arc.appendSamplePoints(&firstHalf, 0.0, part);
  // When a range is given, sampling ends at the range's upper bound and not at the arc's own end.
  EXPECT_TRUE(part.last().isEqualTo(arc.evalPoint(kPi / 4)));
}

// A huge arc or a tiny tolerance once asked for millions of samples: a
// curve gives at most kMaxSamplesByTolerance, in even steps from end to end.
TEST(VkGeCurve3d, SamplesByToleranceAreCapped) {
  constexpr unsigned kMax = VkGeCurve3d::kMaxSamplesByTolerance;
  // With steps of about sqrt(8 * eps / radius), this half turn would need some 25000 of them at
  // 1e-3 and hundreds of millions at 1e-12.
  const VkGeCircArc3d huge({0, 0, 0}, VkGeVector3d::kZAxis, VkGeVector3d::kXAxis, 492126.0, 0.0, kPi);
  std::unique_ptr<VkGeCurve3d> spline(curveCases()[5].make());
  for (const VkGeCurve3d* curve :
       {static_cast<const VkGeCurve3d*>(&huge), static_cast<const VkGeCurve3d*>(spline.get())}) {
    for (double eps : {1e-3, 1e-12}) {
      VkArray<VkGePoint3d> points;
      VkArray<double> params;
      curve->appendSamplePoints(nullptr, eps, points, &params);
      // The sizes are asserted first, as the checks below index into the arrays.
      ASSERT_LE(points.size(), kMax) << eps;
      ASSERT_GE(points.size(), 3u);
      VkGePoint3d start, end;
      curve->hasStartPoint(start);
      curve->hasEndPoint(end);
      EXPECT_TRUE(points.first().isEqualTo(start) && points.last().isEqualTo(end));
      // Even spacing is checked only when the cap is reached; the slack is relative to the whole
      // parameter range.
      if (points.size() == kMax) {
        for (unsigned i = 1; i < kMax; ++i)
          EXPECT_NEAR(params[i] - params[i - 1], params[1] - params[0], 1e-9 * (params.last() - params[0]));
      }
    }
  }
  // Within the cap the tolerance rules as before: a huge arc at a coarse one.
  VkArray<VkGePoint3d> coarse;
  // At tolerance 1 the step is about 0.004 radians, so a half turn takes nearly 780 steps: more
  // than 500 and still below the cap.
  huge.appendSamplePoints(nullptr, 1.0, coarse);
  EXPECT_LT(coarse.size(), kMax);
  EXPECT_GT(coarse.size(), 500u);
}

TEST(VkGeNurbCurve3d, RefusesDefinitionsThatDoNotFitTogether) {
  const VkArray<VkGePoint3d> points{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  // Three points of degree 2 need six knots, and here are four.
  EXPECT_THROW(VkGeNurbCurve3d(2, VkArray<double>{0, 0, 1, 1}, points), VkError);
  // The knots fit this time; the weight of zero is what must be refused.
  EXPECT_THROW(VkGeNurbCurve3d(2, VkArray<double>{0, 0, 0, 1, 1, 1}, points, VkArray<double>{1, 0, 1}),
               VkError);
  // Seven knots match 3 points + degree 3 + 1, but a cubic needs at least four control points.
  EXPECT_THROW(VkGeNurbCurve3d(3, VkArray<double>{0, 0, 0, 0, 1, 1, 1}, points), VkError);
  // A single point makes no polyline.
  EXPECT_THROW(VkGePolyline3d(VkArray<VkGePoint3d>{{0, 0, 0}}), VkError);
}

}  // namespace
