/*
 * Turns plane profiles about an axis and compares the solids with volumes and areas worked out by
 * hand, mostly as Pappus gives them: the angle times the area or length times the distance of its
 * centroid from the axis. The kinds of surface are counted too, since each profile curve should
 * sweep the surface that fits it. The last test feeds in axes, angles and profiles that must be
 * refused and looks for a piece of the expected message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "br_test_support.h"
#include "ge/vk_ge_circ_arc3d.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Angles count from ref, turning about normal. With ref +X, a normal of -Y makes positive angles
// climb towards +Z and a normal of +Y makes them descend, which is how the shell's outer arc runs
// up and its inner arc down to close the loop.
VkSharedPtr<VkGeCurve3d> arc(const VkGePoint3d& centre, const VkGeVector3d& normal, const VkGeVector3d& ref,
                             double radius, double from, double to) {
  return VkSharedPtr<VkGeCurve3d>(new VkGeCircArc3d(centre, normal, ref, radius, from, to));
}

std::map<VkGe::EntityId, int> surfaceKinds(const VkBrBrep& brep) {
  std::map<VkGe::EntityId, int> kinds;
  for (int f = 0; f < brep.numFaces(); ++f) ++kinds[brep.face(f).surfaceType()];
  return kinds;
}

TEST(vkBrMakeRevolution, ProfilesTurnIntoSolidsOfTheRightVolumeAndSurfaces) {
  // Profiles in the XZ plane, turned about the Z axis.
  const VkBrProfileLoop rectangle = polygonLoop({{2, 0, 0}, {3, 0, 0}, {3, 0, 1}, {2, 0, 1}});
  const VkBrProfileLoop trapezoid = polygonLoop({{1, 0, 0}, {2, 0, 0}, {1.5, 0, 1}, {1, 0, 1}});
  const VkBrProfileLoop circle{VkSharedPtr<VkGeCurve3d>(new VkGeCircArc3d({2, 0, 0}, {0, 1, 0}, 0.5))};
  const double s = std::sin(kPi / 6), c = std::cos(kPi / 6);
  // A piece of a spherical shell between radii 1.5 and 2 and latitudes -30 and 30 degrees.
  const VkBrProfileLoop shell{arc({0, 0, 0}, {0, -1, 0}, {1, 0, 0}, 2.0, -kPi / 6, kPi / 6),
                              line({2 * c, 0, 2 * s}, {1.5 * c, 0, 1.5 * s}),
                              arc({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, 1.5, -kPi / 6, kPi / 6),
                              line({1.5 * c, 0, -1.5 * s}, {2 * c, 0, -2 * s})};
  // The trapezoid is split into a 0.5 x 1 rectangle with its centroid at x = 1.25 and a triangle
  // of area 0.25 with its centroid at the mean of its corners' x, 5 / 3. The sum is about 1.0417,
  // and as the case turns by 1 radian it is also the volume.
  const double trapezoidMoment = 0.5 * 1.25 + 0.25 * (1.5 + 2 + 1.5) / 3;  // area times centroid distance
  // Two planes in every case are the end caps. Lines square to the axis add further planes, lines
  // parallel to it cylinders, and slanted ones cones, as the shell's two radial lines do. The
  // whole circle yields two torus faces. The shell's volume is angle / 3 x (2^3 - 1.5^3) x (sin 30
  // - sin -30), where the last factor is 1. Volumes stay positive when the angle is negative.
  const struct {
    const char* name;
    VkBrProfileLoop profile;
    double angle, volume;
    std::map<VkGe::EntityId, int> kinds;
  } cases[] = {
      {"ring sector", rectangle, kPi / 2, kPi / 4 * (9 - 4), {{VkGe::kPlane, 4}, {VkGe::kCylinder, 2}}},
      {"the same turned the other way",
       rectangle,
       -kPi / 2,
       kPi / 4 * (9 - 4),
       {{VkGe::kPlane, 4}, {VkGe::kCylinder, 2}}},
      {"frustum with a slanted side",
       trapezoid,
       1.0,
       trapezoidMoment,
       {{VkGe::kPlane, 4}, {VkGe::kCylinder, 1}, {VkGe::kCone, 1}}},
      {"half torus", circle, kPi, kPi * 0.25 * kPi * 2, {{VkGe::kPlane, 2}, {VkGe::kTorus, 2}}},
      {"spherical shell piece",
       shell,
       0.75,
       0.75 / 3 * (8 - 3.375),
       {{VkGe::kPlane, 2}, {VkGe::kSphere, 2}, {VkGe::kCone, 2}}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    const VkBrBrep solid =
        vkBrMakeRevolution(VkArray<VkBrProfileLoop>{t.profile}, {0, 0, 0}, {0, 0, 1}, t.angle);
    EXPECT_TRUE(solid.isClosed());
    EXPECT_EQ(surfaceKinds(solid), t.kinds);
    double volume = 0.0;
    ASSERT_EQ(solid.getVolume(volume), eOk);
    EXPECT_NEAR(volume, t.volume, t.volume * 1e-7);
    expectSoundBrep(solid);
  }
}

TEST(vkBrMakeRevolution, SideFacesHaveTheAreasOfPappus) {
  const VkBrBrep ring =
      vkBrMakeRevolution(VkArray<VkBrProfileLoop>{polygonLoop({{2, 0, 0}, {3, 0, 0}, {3, 0, 1}, {2, 0, 1}})},
                         {0, 0, 0}, {0, 0, 1}, kPi / 2);
  // Side faces follow the profile: bottom (z = 0), outer, top, inner.
  const double expected[4] = {kPi / 4 * (9 - 4), 3 * kPi / 2, kPi / 4 * (9 - 4), 2 * kPi / 2};
  // Faces 0 and 1 are the end caps, so profile edge i sweeps face 2 + i.
  for (int i = 0; i < 4; ++i) {
    double area = 0.0;
    ASSERT_EQ(ring.face(2 + i).getArea(area), eOk);
    EXPECT_NEAR(area, expected[i], 1e-9) << "side " << i;
  }
  const VkBrBrep torus = vkBrMakeRevolution(VkArray<VkBrProfileLoop>{VkBrProfileLoop{VkSharedPtr<VkGeCurve3d>(
                                                new VkGeCircArc3d({2, 0, 0}, {0, 1, 0}, 0.5))}},
                                            {0, 0, 0}, {0, 0, 1}, kPi);
  // Only the sum of the two torus faces is compared, so the test does not depend on where the
  // circle is divided. Expected is the circumference 2 pi x 0.5 times the path pi x 2 of its
  // centre.
  double tube = 0.0;
  for (int f = 2; f < 4; ++f) {
    double area = 0.0;
    ASSERT_EQ(torus.face(f).getArea(area), eOk);
    tube += area;
  }
  EXPECT_NEAR(tube, 2 * kPi * 0.5 * kPi * 2, 1e-6);
}

TEST(vkBrMakeRevolution, BadAxesAndAnglesAreRefused) {
  const VkBrProfileLoop square = polygonLoop({{1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {1, 0, 1}});
  const VkBrProfileLoop acrossTheAxis = polygonLoop({{-1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {-1, 0, 1}});
  // The part of a circle about (0.2, 0, 0) of radius 0.5 beyond x = 0.45, closed by its chord: off the
  // axis, but its torus would cross itself.
  const double h = 0.5 * std::sin(kPi / 3);
  // The chord is at 0.2 + 0.5 cos 60 = 0.45, so every point of the profile is clear of the axis.
  // The full circle would reach x = -0.3, so looking at the profile's points alone would not
  // reveal the problem.
  const VkBrProfileLoop nearCircle{arc({0.2, 0, 0}, {0, -1, 0}, {1, 0, 0}, 0.5, -kPi / 3, kPi / 3),
                                   line({0.45, 0, h}, {0.45, 0, -h})};
  // The first axis is parallel to the profile plane but lies 1 away from it, while the second
  // pierces it at a right angle. A full turn and no turn share one message, as both fall outside
  // the angles allowed.
  const struct {
    const char* name;
    VkBrProfileLoop profile;
    VkGePoint3d point;
    VkGeVector3d axis;
    double angle;
    const char* message;
  } cases[] = {
      {"axis out of the plane", square, {0, 1, 0}, {0, 0, 1}, 1.0, "must lie in the profile plane"},
      {"axis across the plane", square, {0, 0, 0}, {0, 1, 0}, 1.0, "must lie in the profile plane"},
      {"profile across the axis", acrossTheAxis, {0, 0, 0}, {0, 0, 1}, 1.0, "one side of its axis"},
      {"full turn", square, {0, 0, 0}, {0, 0, 1}, 2 * kPi, "angle of a revolution"},
      {"no turn", square, {0, 0, 0}, {0, 0, 1}, 0.0, "angle of a revolution"},
      {"zero axis", square, {0, 0, 0}, {0, 0, 0}, 1.0, "axis of a revolution"},
      {"circle reaching the axis", nearCircle, {0, 0, 0}, {0, 0, 1}, 1.0, "arc 0 reaches the axis"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    const std::string message =
        errorOf([&] { vkBrMakeRevolution(VkArray<VkBrProfileLoop>{t.profile}, t.point, t.axis, t.angle); });
    EXPECT_NE(message.find(t.message), std::string::npos) << message;
  }
}

}  // namespace
