// Profiles with splines: their side faces lie on surfaces of linear
// extrusion or of revolution, the solids are sound and measure what the
// profile encloses.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "br_test_support.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "ge/vk_ge_nurb_curve3d.h"

namespace {

constexpr double kPi = std::numbers::pi;

VkSharedPtr<VkGeCurve3d> segment(const VkGePoint3d& a, const VkGePoint3d& b) {
  return VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d(a, b));
}

// The quadratic spline from a to c pulled towards b: a parabola arc.
VkSharedPtr<VkGeCurve3d> parabola(const VkGePoint3d& a, const VkGePoint3d& b, const VkGePoint3d& c) {
  return VkSharedPtr<VkGeCurve3d>(new VkGeNurbCurve3d(2, {0, 0, 0, 1, 1, 1}, {a, b, c}));
}

VkArray<VkGe::EntityId> faceKinds(const VkBrBrep& brep) {
  VkArray<VkGe::EntityId> kinds;
  for (int f = 0; f < brep.numFaces(); ++f) kinds.append(brep.face(f).surfaceType());
  return kinds;
}

TEST(SplineProfiles, AnArchMovedAlongAnyDirectionKeepsItsArea) {
  // The arch under the parabola from (0, 0) to (4, 0) with its top at
  // height 2: two thirds of 4 x 2.
  const VkBrProfileLoop arch{segment({0, 0, 0}, {4, 0, 0}), parabola({4, 0, 0}, {2, 4, 0}, {0, 0, 0})};
  for (const VkGeVector3d direction : {VkGeVector3d(0, 0, 1), VkGeVector3d(1, 0, 2)}) {
    SCOPED_TRACE(direction.x);
    const VkBrBrep barrel = vkBrMakeExtrusion(VkArray<VkBrProfileLoop>{arch}, direction, 3.0);
    EXPECT_TRUE(barrel.isClosed());
    EXPECT_EQ(faceKinds(barrel),
              (VkArray<VkGe::EntityId>{VkGe::kPlane, VkGe::kPlane, VkGe::kPlane, VkGe::kExtrudedSurface}));
    const double rise = direction.normal().z;
    EXPECT_NEAR(volumeOf(barrel), 16.0 / 3.0 * 3.0 * rise, 1e-6);
    expectSoundBrep(barrel);
  }
}

TEST(SplineProfiles, AVaultTurnedAboutAnAxisFollowsPappus) {
  // The region between x = 2 and a parabola bulging out to x = 3, from
  // z = 0 to z = 2, turned about Z. Pappus: a turn by an angle sweeps the
  // angle times the profile's first moment about the axis, taken here from
  // a dense polygon of the profile.
  const VkSharedPtr<VkGeCurve3d> bulge = parabola({2.5, 0, 0}, {3.5, 0, 1}, {2.5, 0, 2});
  const VkBrProfileLoop profile{segment({2, 0, 0}, {2.5, 0, 0}), bulge, segment({2.5, 0, 2}, {2, 0, 2}),
                                segment({2, 0, 2}, {2, 0, 0})};
  const VkBrBrep vault = vkBrMakeRevolution(VkArray<VkBrProfileLoop>{profile}, VkGePoint3d::kOrigin,
                                            VkGeVector3d::kZAxis, kPi / 2);
  EXPECT_TRUE(vault.isClosed());
  EXPECT_EQ(faceKinds(vault),
            (VkArray<VkGe::EntityId>{VkGe::kPlane, VkGe::kPlane, VkGe::kPlane, VkGe::kRevolvedSurface,
                                     VkGe::kPlane, VkGe::kCylinder}));
  VkArray<VkGePoint3d> points;
  bulge->getSamplePoints(2001, points);
  std::vector<VkGePoint3d> polygon{{2, 0, 0}};
  for (const VkGePoint3d& p : points) polygon.push_back(p);
  polygon.push_back({2, 0, 2});
  double area = 0.0, moment = 0.0;  // of the (x, z) polygon about the z axis
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const VkGePoint3d& p = polygon[i];
    const VkGePoint3d& q = polygon[(i + 1) % polygon.size()];
    const double cross = p.x * q.z - q.x * p.z;
    area += cross / 2.0;
    moment += cross * (p.x + q.x) / 6.0;
  }
  EXPECT_NEAR(volumeOf(vault), kPi / 2 * std::fabs(moment), 1e-4);
  EXPECT_GT(std::fabs(area), 1.0);
  expectSoundBrep(vault);
}

TEST(SplineProfiles, AClosedSplineIsRefused) {
  const VkSharedPtr<VkGeCurve3d> loop(
      new VkGeNurbCurve3d(2, {0, 0, 0, 0.5, 1, 1, 1}, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 0, 0}}));
  EXPECT_NE(errorOf([&] {
              vkBrMakeExtrusion(VkArray<VkBrProfileLoop>{{loop}}, {0, 0, 1}, 1.0);
            }).find("profile loop 0: curve 0 is a closed spline"),
            std::string::npos);
}

}  // namespace
