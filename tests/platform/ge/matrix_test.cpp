/*
 * Checks the affine matrix: inverse, products, coordinate systems, rotation and comparison. Two
 * helpers build the matrices, and the results are judged by the products they form or by where
 * they send a point. Products apply the right factor first, which the tests on multiplication
 * depend on.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "ge/vk_ge_matrix3d.h"
#include "kernel/vk_error.h"

namespace {

VkGeMatrix3d coordSystem(const VkGePoint3d& o, const VkGeVector3d& x, const VkGeVector3d& y,
                         const VkGeVector3d& z) {
  return VkGeMatrix3d().setCoordSystem(o, x, y, z);
}

VkGeMatrix3d rotation(double angle, const VkGeVector3d& axis,
                      const VkGePoint3d& center = VkGePoint3d::kOrigin) {
  return VkGeMatrix3d().setToRotation(angle, axis, center);
}

TEST(VkGeMatrix3d, InverseUndoesEveryKindOfAffineMap) {
  // Scaled and skewed axes are included because transposing them, which would do for a pure
  // rotation, does not invert them.
  const struct {
    const char* name;
    VkGeMatrix3d m;
  } cases[] = {
      {"turn about a line", rotation(0.7, {1, 2, 3}, {4, -5, 6})},
      {"uniform scaling", VkGeMatrix3d().setToScaling(2.5, {1, 1, 1})},
      {"skewed system", coordSystem({3, 2, 1}, {1, 0.2, 0}, {0.1, 2, 0.3}, {0, 0.5, -3})},
      {"mirror", coordSystem({0, 0, 7}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1})},
  };
  const VkGePoint3d probe(1.5, -2.0, 0.25);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const VkGeMatrix3d inv = c.m.inverse();
    // Both orders are checked, and then a point is sent there and back, which also covers the
    // translation part.
    EXPECT_TRUE((c.m * inv).isEqualTo(VkGeMatrix3d::kIdentity, VkGeTol(1e-12, 1e-12)));
    EXPECT_TRUE((inv * c.m).isEqualTo(VkGeMatrix3d::kIdentity, VkGeTol(1e-12, 1e-12)));
    VkGePoint3d p = probe;
    p.transformBy(c.m).transformBy(inv);
    EXPECT_TRUE(p.isEqualTo(probe, VkGeTol(1e-12, 1e-12)));
    VkGeMatrix3d inPlace = c.m;
    // invert changes the matrix itself and returns it, while inverse leaves its object as it was.
    EXPECT_TRUE(inPlace.invert().isEqualTo(inv));
  }
}

TEST(VkGeMatrix3d, SingularMatrixHasNoInverse) {
  // The third axis is the sum of the other two, so space collapses into a plane and the
  // determinant is 0.
  const VkGeMatrix3d flat = coordSystem({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0});
  EXPECT_TRUE(flat.isSingular());
  // Written out instead of EXPECT_THROW because the error's code is checked too.
  try {
    (void)flat.inverse();
    FAIL() << "a singular matrix was inverted";
  } catch (const VkError& e) {
    EXPECT_EQ(e.code(), eDegenerateGeometry);
  }
}

TEST(VkGeMatrix3d, ProductAppliesTheRightFactorFirst) {
  const VkGeMatrix3d shift = VkGeMatrix3d().setToTranslation({10, 0, 0});
  const VkGeMatrix3d turn = rotation(std::numbers::pi / 2, VkGeVector3d::kZAxis);
  VkGePoint3d p(1, 0, 0);
  p.transformBy(shift * turn);  // turn to (0, 1, 0), then shift
  EXPECT_TRUE(p.isEqualTo({10, 1, 0}));
  VkGeMatrix3d post = shift;
  // postMultBy puts the new factor on the right, so it acts first; preMultBy puts it on the left,
  // so it acts last. With the turn last, (1, 0, 0) would go to (11, 0, 0) and end at (0, 11, 0).
  post.postMultBy(turn);
  EXPECT_TRUE(post.isEqualTo(shift * turn));
  VkGeMatrix3d pre = shift;
  pre.preMultBy(turn);
  EXPECT_TRUE(pre.isEqualTo(turn * shift));
  EXPECT_FALSE(pre.isEqualTo(post));
}

TEST(VkGeMatrix3d, CoordSystemRoundTripsAndMapsLocalCoordinates) {
  const VkGePoint3d o(5, 6, 7);
  const VkGeVector3d x(0, 1, 0), y(-1, 0, 0), z(0, 0, 1);
  const VkGeMatrix3d m = coordSystem(o, x, y, z);
  VkGePoint3d origin;
  VkGeVector3d gx, gy, gz;
  m.getCoordSystem(origin, gx, gy, gz);
  EXPECT_TRUE(origin.isEqualTo(o));
  EXPECT_TRUE(gx.isEqualTo(x) && gy.isEqualTo(y) && gz.isEqualTo(z));
  EXPECT_TRUE(m.getCsYAxis().isEqualTo(y));
  EXPECT_TRUE(m.getCsOrigin().isEqualTo(o));
  VkGePoint3d local(2, 3, 4);
  local.transformBy(m);
  // Local coordinates count along the system's axes: (5, 6, 7) + (0, 2, 0) + (-3, 0, 0) + (0, 0,
  // 4) = (2, 8, 11).
  EXPECT_TRUE(local.isEqualTo(o + x * 2 + y * 3 + z * 4));
  EXPECT_NEAR(m.det(), 1.0, 1e-15);
  // Reversing one axis makes the system left-handed, which shows in the determinant's sign.
  EXPECT_NEAR(coordSystem(o, -x, y, z).det(), -1.0, 1e-15);
}

TEST(VkGeMatrix3d, RotationKeepsItsCentreAndEqualityHonoursTheTolerance) {
  const VkGePoint3d c(1, 2, 3);
  VkGePoint3d p = c;
  p.transformBy(rotation(1.1, {0, 1, 1}, c));
  EXPECT_TRUE(p.isEqualTo(c));
  VkGeMatrix3d nearly;
  // A new matrix is the identity, so only this translation entry differs, by less than the default
  // tolerance.
  nearly(0, 3) = 5e-11;
  EXPECT_TRUE(nearly == VkGeMatrix3d::kIdentity);
  nearly(0, 3) = 1e-6;
  EXPECT_TRUE(nearly != VkGeMatrix3d::kIdentity);
  // The translation is judged by the first value of the tolerance: 1e-6 passes under 1e-5 but
  // would fail under 1e-10.
  EXPECT_TRUE(nearly.isEqualTo(VkGeMatrix3d::kIdentity, VkGeTol(1e-5, 1e-10)));
  EXPECT_NEAR(VkGeMatrix3d().setToScaling(3.0).uniformScale(), 3.0, 1e-15);
  // An answer of 0 means that the axes are not scaled alike.
  EXPECT_EQ(coordSystem({0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 1}).uniformScale(), 0.0);
}

}  // namespace
