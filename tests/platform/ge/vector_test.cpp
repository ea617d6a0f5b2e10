/*
 * Checks the vector class: relations by angle, lengths against a tolerance, perpendicular vectors,
 * signed angles and transforms. Two tests walk through lengths one floating-point step at a time
 * around a bound, because the quick length tests must decide exactly as the computed length does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ge/vk_ge_matrix3d.h"

namespace {

// Two vectors and the expected answers; codirectional is the stricter form of parallel that also
// demands the same sense.
struct PairCase {
  const char* name;
  VkGeVector3d a, b;
  bool parallel, codirectional, perpendicular;
};

TEST(VkGeVector3d, ParallelAndPerpendicularTestsFollowTheAngleInEitherSense) {
  const PairCase cases[] = {
      {"same", {1, 0, 0}, {3, 0, 0}, true, true, false},
      {"opposite", {0, 2, 0}, {0, -1, 0}, true, false, false},
      {"perpendicular", {1, 1, 0}, {-1, 1, 5e-12}, false, false, true},
      {"slanted", {1, 0, 0}, {1, 1e-6, 0}, false, false, false},
      {"zero never relates", {0, 0, 0}, {1, 0, 0}, false, false, false},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The opposite pair is parallel without being codirectional, and a zero vector has no
    // direction, so it relates to nothing.
    EXPECT_EQ(c.a.isParallelTo(c.b), c.parallel);
    EXPECT_EQ(c.a.isCodirectionalTo(c.b), c.codirectional);
    EXPECT_EQ(c.a.isPerpendicularTo(c.b), c.perpendicular);
  }
  // A looser tolerance accepts the slanted pair.
  EXPECT_TRUE(VkGeVector3d(1, 0, 0).isParallelTo({1, 1e-6, 0}, VkGeTol(1e-6, 1e-5)));
}

TEST(VkGeVector3d, LengthTestsAndNormalizeUseTheTolerance) {
  // The default bound for a zero length lies between 1e-11 and 1e-9.
  EXPECT_TRUE(VkGeVector3d(0, 0, 1e-11).isZeroLength());
  EXPECT_FALSE(VkGeVector3d(0, 0, 1e-9).isZeroLength());
  EXPECT_TRUE(VkGeVector3d(0.6, 0.8, 0).isUnitLength());
  // The length is 13, from 9 + 16 + 144 = 169.
  VkGeVector3d v(3, 4, 12);
  v.normalize();
  EXPECT_NEAR(v.length(), 1.0, 1e-15);
  EXPECT_NEAR(v.z, 12.0 / 13.0, 1e-15);
  VkGeVector3d zero;
  zero.normalize();  // left alone instead of dividing by zero
  EXPECT_EQ(zero.x, 0.0);
  EXPECT_TRUE(std::isfinite(zero.y));
  // The identity meant here is that of addition, the zero vector.
  EXPECT_TRUE(VkGeVector3d::kIdentity.isZeroLength());
}

// normalize divides exactly the vectors isZeroLength calls not zero, by
// their length, also for lengths one unit in the last place about the bound.
TEST(VkGeVector3d, NormalizeDividesWhatIsZeroLengthRejects) {
  for (const double bound : {1e-10, 0.5}) {
    // Vector lengths are judged by the second value; the first is set to 0 to show that it plays
    // no part.
    const VkGeTol tol(0.0, bound);
    for (const double length : {0.0, std::nextafter(bound, 0.0), bound, std::nextafter(bound, 1.0), 3.0}) {
      SCOPED_TRACE(testing::Message() << "bound " << bound << ", length " << length);
      const VkGeVector3d v(0.0, length * 0.6, length * 0.8);
      // The components round, so v.length() may differ slightly from length. The expected branch
      // is therefore taken from isZeroLength, and the results must match exactly.
      const VkGeVector3d expected = v.isZeroLength(tol) ? v : v / v.length();
      const VkGeVector3d unit = v.normal(tol);
      EXPECT_EQ(unit.y, expected.y);
      EXPECT_EQ(unit.z, expected.z);
    }
  }
}

// The squared-length shortcut must answer as the root does, also for lengths
// a few units in the last place either side of the bound, and for bounds
// whose squares overflow, underflow or are no numbers.
TEST(VkGeVector3d, LengthAtMostAnswersAsTheLengthDoesBitForBit) {
  const double bounds[] = {1e-10, 1.0, 0.1, 3.7e7, 1e-160, 1e-150, 1e150, 1e160, 0.0, -1.0, INFINITY, NAN};
  const VkGeVector3d directions[] = {{1, 0, 0}, {0.6, 0, 0.8}, {1, 1, 1}, {-2, 3, -6}};
  for (const double bound : bounds) {
    for (const VkGeVector3d& direction : directions) {
      // Bounds that are not positive and finite have no neighbourhood to step through, so lengths
      // around 1 are used for them.
      const double start = std::isfinite(bound) && bound > 0.0 ? bound : 1.0;
      for (const double scale : {0.5, 1.0, 2.0}) {
        double length = start * scale;
        // Eight steps down, then 17 values upwards: eight below the length, the length itself and
        // eight above.
        for (int k = 0; k < 8; ++k) length = std::nextafter(length, 0.0);
        for (int k = 0; k < 17; ++k, length = std::nextafter(length, INFINITY)) {
          const VkGeVector3d v = direction.normal() * length;
          // The comparison uses the vector's computed length, since scaling the unit vector has
          // already rounded. For a NAN bound both sides are false.
          EXPECT_EQ(v.isLengthAtMost(bound), v.length() <= bound)
              << "bound " << bound << ", length " << v.length() << ", direction " << direction.x << " "
              << direction.y << " " << direction.z;
        }
      }
    }
  }
  // The bound itself is included, even when it is 0; a vector with a NAN component is never within
  // one.
  EXPECT_TRUE(VkGeVector3d().isLengthAtMost(0.0));
  EXPECT_FALSE(VkGeVector3d(NAN, 0, 0).isLengthAtMost(1.0));
}

TEST(VkGeVector3d, PerpVectorIsAUnitVectorAtRightAngles) {
  // The vertical vectors matter here: they have no horizontal part to turn, so a quarter turn
  // about Z would not give a perpendicular one.
  for (const VkGeVector3d& v : {VkGeVector3d(1, 0, 0), VkGeVector3d(0, 0, 1), VkGeVector3d(0, 0, -4),
                                VkGeVector3d(1, 2, 3), VkGeVector3d(-1e-3, 0, 7)}) {
    const VkGeVector3d p = v.perpVector();
    EXPECT_TRUE(p.isUnitLength());
    EXPECT_NEAR(p.dot(v), 0.0, 1e-12);
  }
  // A horizontal direction turns a quarter to the left.
  EXPECT_TRUE(VkGeVector3d(1, 0, 0).perpVector().isEqualTo({0, 1, 0}));
}

TEST(VkGeVector3d, AnglesAndCrossProductsAreRightHanded) {
  EXPECT_TRUE(VkGeVector3d::kXAxis.cross(VkGeVector3d::kYAxis).isEqualTo(VkGeVector3d::kZAxis));
  const VkGeVector3d a(1, 0, 0), b(0, -1, 0);
  // Without an axis the angle is the smaller one and has no sign. With an axis it is counted
  // counter-clockwise around it, so b is three quarters of a turn from a about +Z and one quarter
  // about -Z.
  EXPECT_NEAR(a.angleTo(b), std::numbers::pi / 2, 1e-15);
  EXPECT_NEAR(a.angleTo(b, VkGeVector3d::kZAxis), 1.5 * std::numbers::pi, 1e-15);
  EXPECT_NEAR(a.angleTo(b, -VkGeVector3d::kZAxis), 0.5 * std::numbers::pi, 1e-15);
  VkGeVector3d r = a;
  r.rotateBy(std::numbers::pi / 2, VkGeVector3d::kZAxis);
  EXPECT_TRUE(r.isEqualTo({0, 1, 0}));
}

TEST(VkGeVector3d, TransformIgnoresTranslationWhilePointsFollowIt) {
  VkGeMatrix3d m;
  m.setToRotation(std::numbers::pi / 2, VkGeVector3d::kZAxis);
  m.postMultBy(VkGeMatrix3d().setToScaling(2.0));
  // Written into the matrix after the products, so the shift is neither turned nor scaled: the map
  // scales by 2, turns, then adds 10 to x.
  m(0, 3) = 10.0;
  VkGeVector3d v(1, 0, 0);
  VkGePoint3d p(1, 0, 0);
  v.transformBy(m);
  p.transformBy(m);
  // (1, 0, 0) scales to (2, 0, 0) and turns to (0, 2, 0); only the point then gains the 10.
  EXPECT_TRUE(v.isEqualTo({0, 2, 0}));
  EXPECT_TRUE(p.isEqualTo({10, 2, 0}));
}

}  // namespace
