/*
 * Tests vkBrMakeExtrusion on shapes whose measures can be worked out by hand: straight and curved
 * walls, slabs with holes, a round column and an oblique prism. Most tests compare volume, area or
 * extents with the closed formula and then pass the solid to expectSoundBrep for its topology and
 * face directions. Refused profiles are checked by their error text, which vkBrCheckExtrusion must
 * give word for word as well. The tests also rely on the face order: face 0 is the base, face 1
 * the opposite cap, and the sides follow loop by loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "br_test_support.h"
#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_ellip_arc3d.h"
#include "ge/vk_ge_revolution_surfaces.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Starts at -1 so that a failed measure cannot pass for a real area.
double areaOf(const VkBrFace& face) {
  double area = -1.0;
  EXPECT_EQ(face.getArea(area), eOk);
  return area;
}

// The same 10 x 0.3 x 3 wall must come out of either winding and either sign of depth; only its
// position in z may differ.
TEST(vkBrMakeExtrusion, StraightWallIsAClosedBoxWhateverWayTheProfileRuns) {
  const VkBrProfileLoop ccw = rectangleLoop(0, 0, 10, 0.3);
  const VkBrProfileLoop cw = polygonLoop({{0, 0, 0}, {0, 0.3, 0}, {10, 0.3, 0}, {10, 0, 0}});
  // zLow is the bottom of the expected box. In the negative depth case the direction (0, 0, -2)
  // and the depth -3 cancel their signs, and the direction's length does not scale the depth: the
  // wall stands from 0 to 3, not to 6.
  const struct {
    const char* name;
    VkBrProfileLoop profile;
    VkGeVector3d direction;
    double depth, zLow;
  } cases[] = {
      {"counter-clockwise profile", ccw, {0, 0, 1}, 3.0, 0.0},
      {"clockwise profile", cw, {0, 0, 1}, 3.0, 0.0},
      {"negative depth against the direction", ccw, {0, 0, -2}, -3.0, 0.0},
      {"downwards", ccw, {0, 0, -1}, 3.0, -3.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const VkBrBrep wall = vkBrMakeExtrusion(VkArray<VkBrProfileLoop>{c.profile}, c.direction, c.depth);
    EXPECT_TRUE(wall.isClosed());
    ASSERT_EQ(wall.numFaces(), 6);
    EXPECT_EQ(wall.numEdges(), 12);
    EXPECT_EQ(wall.numVertices(), 8);
    // 10 x 0.3 x 3 = 9.
    EXPECT_NEAR(volumeOf(wall), 9.0, 1e-12);
    double total = 0.0;
    EXPECT_EQ(wall.getSurfaceArea(total), eOk);
    // Two caps of 10 x 0.3, two long sides of 10 x 3 and two ends of 0.3 x 3.
    EXPECT_NEAR(total, 2 * 3.0 + 2 * 30.0 + 2 * 0.9, 1e-12);
    // Bottom and top are the profile; the sides follow it.
    EXPECT_NEAR(areaOf(wall.face(0)), 3.0, 1e-12);
    EXPECT_NEAR(areaOf(wall.face(1)), 3.0, 1e-12);
    std::vector<double> sides;
    for (int f = 2; f < 6; ++f) sides.push_back(areaOf(wall.face(f)));
    // Which side comes first depends on the way the profile runs, so the areas are compared in
    // sorted order: the two ends, then the two long sides.
    std::sort(sides.begin(), sides.end());
    EXPECT_NEAR(sides[0], 0.9, 1e-12);
    EXPECT_NEAR(sides[1], 0.9, 1e-12);
    EXPECT_NEAR(sides[2], 30.0, 1e-12);
    EXPECT_NEAR(sides[3], 30.0, 1e-12);
    for (int f = 0; f < 6; ++f) EXPECT_TRUE(wall.face(f).isPlanar());
    EXPECT_TRUE(wall.getExtents().isEqualTo(VkGeExtents3d({0, 0, c.zLow}, {10, 0.3, c.zLow + 3}),
                                            VkGeTol(1e-12, 1e-12)));
    expectSoundBrep(wall);
  }
}

// The first loop is the outline and the second the hole: 10 x 8 less 2 x 3 leaves 74.
TEST(vkBrMakeExtrusion, SlabWithAHoleLosesTheHoleFromAreaAndVolume) {
  const VkBrBrep slab = vkBrMakeExtrusion(
      VkArray<VkBrProfileLoop>{rectangleLoop(0, 0, 10, 8), rectangleLoop(2, 2, 4, 5)}, {0, 0, 1}, 0.25);
  EXPECT_TRUE(slab.isClosed());
  // Two caps, four outer sides and four sides of the hole.
  ASSERT_EQ(slab.numFaces(), 10);
  EXPECT_NEAR(volumeOf(slab), 74 * 0.25, 1e-12);
  const VkBrFace top = slab.face(1);
  EXPECT_EQ(top.numLoops(), 2);
  EXPECT_NEAR(areaOf(top), 74.0, 1e-12);
  GeMesh::VkGeTrMesh mesh;
  ASSERT_EQ(top.getMesh(0.1, mesh), eOk);
  // The triangulation must leave the hole open; filling it would give 80.
  EXPECT_NEAR(mesh.area(), 74.0, 1e-9);
  EXPECT_TRUE(top.normalAt({0, 0}).isEqualTo({0, 0, 1}));
  // The four faces of the hole look into it.
  const VkGePoint3d holeCentre(3, 3.5, 0.125);
  // Faces 2 to 5 belong to the outer loop, so the hole's sides begin at 6.
  for (int f = 6; f < 10; ++f) {
    const VkBrFace side = slab.face(f);
    const VkGePoint3d p = side.loop(0).edgeAt(0).startVertex().point();
    // The faces are flat, so any corner will do as the starting point. An outward normal leaves
    // the material, which here means it points towards the middle of the hole.
    EXPECT_GT(side.normalAt(side.surface().paramOf(p)).dot(holeCentre - p), 0.0) << "face " << f;
  }
  expectSoundBrep(slab);
}

// A quarter ring 0.3 thick around the z axis, with its centre line at radius 5.
TEST(vkBrMakeExtrusion, CurvedWallHasCylindricalFacesOfTheRightArea) {
  const double outer = 5.15, inner = 4.85, height = 3.0;
  // The sine and cosine of 45 degrees, which put each arc's middle point halfway along its quarter
  // turn.
  const double c = std::sqrt(0.5);
  const VkBrProfileLoop profile{
      arcThrough({outer, 0, 0}, {outer * c, outer * c, 0}, {0, outer, 0}),
      line({0, outer, 0}, {0, inner, 0}),
      arcThrough({0, inner, 0}, {inner * c, inner * c, 0}, {inner, 0, 0}),
      line({inner, 0, 0}, {outer, 0, 0}),
  };
  const VkBrBrep wall = vkBrMakeExtrusion(VkArray<VkBrProfileLoop>{profile}, {0, 0, 1}, height);
  EXPECT_TRUE(wall.isClosed());
  ASSERT_EQ(wall.numFaces(), 6);
  int cylinders = 0;
  for (int f = 0; f < wall.numFaces(); ++f) {
    const VkBrFace face = wall.face(f);
    // The caps and the two radial ends are planar; the cylinder checks apply to the two curved
    // sides only.
    if (face.surfaceType() != VkGe::kCylinder) continue;
    ++cylinders;
    const auto& cylinder = static_cast<const VkGeCylinder&>(face.surface());
    const double radius = cylinder.radius();
    // A quarter of the circumference times the height: about 24.27 for the outer face and 22.86
    // for the inner one.
    EXPECT_NEAR(areaOf(face), radius * kPi / 2 * height, 1e-9);
    // The outer face looks away from the axis, the inner one towards it.
    EXPECT_EQ(face.isReversed(), radius < 5.0);
    GeMesh::VkGeTrMesh mesh;
    const double deflection = 0.01;
    ASSERT_EQ(face.getMesh(deflection, mesh), eOk);
    // Mesh vertices must lie on the cylinder itself; only the triangles between them may leave it,
    // which the centroids below measure against the deflection.
    for (const VkGePoint3d& p : mesh.vertices()) EXPECT_NEAR(cylinder.distanceTo(p), 0.0, 1e-9);
    for (const GeMesh::VkGeTr& t : mesh.triangles()) {
      const VkGeVector3d sum = mesh.vertices()[t.tr[0]].asVector() + mesh.vertices()[t.tr[1]].asVector() +
                               mesh.vertices()[t.tr[2]].asVector();
      EXPECT_LE(cylinder.distanceTo(VkGePoint3d(sum.x / 3, sum.y / 3, sum.z / 3)), deflection * 1.0001);
    }
    // Flat triangles cut the curve short, so the mesh area gets a relative tolerance of 0.2
    // percent, where the exact area above gets 1e-9.
    EXPECT_NEAR(mesh.area(), radius * kPi / 2 * height, radius * kPi / 2 * height * 2e-3);
  }
  EXPECT_EQ(cylinders, 2);
  // 5.15² - 4.85² is 3, so the volume is pi / 4 x 3 x 3, about 7.07.
  EXPECT_NEAR(volumeOf(wall), kPi / 4 * (outer * outer - inner * inner) * height, 1e-9);
  EXPECT_TRUE(
      wall.getExtents().isEqualTo(VkGeExtents3d({0, 0, 0}, {outer, outer, height}), VkGeTol(1e-9, 1e-9)));
  expectSoundBrep(wall);
}

// The loop is a single closed curve, with no corners given by the caller.
TEST(vkBrMakeExtrusion, RoundColumnFromOneCircle) {
  const VkBrProfileLoop circle{VkSharedPtr<VkGeCurve3d>(new VkGeCircArc3d({1, 1, 0}, {0, 0, 1}, 0.2))};
  const VkBrBrep column = vkBrMakeExtrusion(VkArray<VkBrProfileLoop>{circle}, {0, 0, 1}, 3.0);
  EXPECT_TRUE(column.isClosed());
  EXPECT_EQ(column.numFaces(), 4);  // the circle's two halves give two side faces
  EXPECT_NEAR(volumeOf(column), kPi * 0.04 * 3.0, 1e-9);
  EXPECT_NEAR(areaOf(column.face(0)), kPi * 0.04, 1e-12);
  // The box must reach the circle's true extremes, 1 - 0.2 and 1 + 0.2, in x and in y.
  EXPECT_TRUE(
      column.getExtents().isEqualTo(VkGeExtents3d({0.8, 0.8, 0}, {1.2, 1.2, 3}), VkGeTol(1e-9, 1e-9)));
  expectSoundBrep(column);
}

// Depth is measured along the direction, not along the profile's normal: sqrt(2) x 1.5 along (1,
// 0, 1) moves the top by 1.5 in x and 1.5 in z. The volume is the base of 2 times the height of
// 1.5, and the box reaches x = 2 + 1.5 = 3.5.
TEST(vkBrMakeExtrusion, ObliqueExtrusionKeepsBaseTimesHeight) {
  const VkBrBrep prism =
      vkBrMakeExtrusion(VkArray<VkBrProfileLoop>{rectangleLoop(0, 0, 2, 1)}, {1, 0, 1}, std::sqrt(2.0) * 1.5);
  EXPECT_NEAR(volumeOf(prism), 2 * 1.5, 1e-12);
  EXPECT_TRUE(prism.getExtents().isEqualTo(VkGeExtents3d({0, 0, 0}, {3.5, 1, 1.5}), VkGeTol(1e-12, 1e-12)));
  expectSoundBrep(prism);
}

// Each row breaks one rule, and the expected text names the loop or curve at fault where there is
// one. The two bow ties differ on purpose: the lobes of the first are unequal and leave a net area
// of 1.5, so the crossing is reported, while those of the second cancel to 0 and the missing area
// is reported instead.
TEST(vkBrMakeExtrusion, BadProfilesAreRefusedWithWhereAndWhy) {
  const double nan = std::nan("");
  const VkBrProfileLoop square = rectangleLoop(0, 0, 1, 1);
  const struct {
    const char* name;
    VkArray<VkBrProfileLoop> loops;
    VkGeVector3d direction;
    double depth;
    // A part of the expected message, not the whole of it.
    const char* message;
  } cases[] = {
      {"open loop",
       {VkBrProfileLoop{line({0, 0, 0}, {1, 0, 0}), line({1, 0, 0}, {1, 1, 0}),
                        line({1, 1, 0}, {0, 0.5, 0})}},
       {0, 0, 1},
       1.0,
       "profile loop 0 is not closed: curve 0"},
      {"two lines",
       {VkBrProfileLoop{line({0, 0, 0}, {1, 0, 0}), line({1, 0, 0}, {0, 0, 0})}},
       {0, 0, 1},
       1.0,
       "profile loop 0: fewer than 3 points"},
      {"hole out of the plane",
       {square, rectangleLoop(0.2, 0.2, 0.4, 0.4, 0.5)},
       {0, 0, 1},
       1.0,
       "profile loop 1 does not lie in the plane"},
      {"direction in the plane", {square}, {1, 1, 0}, 1.0, "lies in the profile plane"},
      {"zero depth", {square}, {0, 0, 1}, 0.0, "depth"},
      {"zero direction", {square}, {0, 0, 0}, 1.0, "direction"},
      {"tilted arc",
       {VkBrProfileLoop{VkSharedPtr<VkGeCurve3d>(new VkGeCircArc3d({0, 0, 0}, {0, 0, 1}, 1.0))}},
       {0, 1, 1},
       1.0,
       "profile loop 0: arc 0 is not perpendicular"},
      {"not a number",
       {polygonLoop({{0, 0, 0}, {1, nan, 0}, {1, 1, 0}})},
       {0, 0, 1},
       1.0,
       "not a finite number"},
      {"ellipse",
       {VkBrProfileLoop{VkSharedPtr<VkGeCurve3d>(new VkGeEllipArc3d())}},
       {0, 0, 1},
       1.0,
       "curve 0 is neither a line segment, a circular arc nor a spline"},
      // loops that would count area twice or not at all
      {"a bow tie",
       {polygonLoop({{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {3, 3, 0}})},
       {0, 0, 1},
       1.0,
       "profile loop 0 crosses itself"},
      {"a loop that touches itself",
       {polygonLoop({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, 0, 0}, {0, 4, 0}})},
       {0, 0, 1},
       1.0,
       "profile loop 0 crosses itself"},
      {"overlapping holes",
       {rectangleLoop(0, 0, 10, 10), rectangleLoop(1, 1, 4, 4), rectangleLoop(3, 3, 6, 6)},
       {0, 0, 1},
       1.0,
       "profile loops 1 and 2 cross"},
      {"a hole inside a hole",
       {rectangleLoop(0, 0, 10, 10), rectangleLoop(1, 1, 8, 8), rectangleLoop(3, 3, 5, 5)},
       {0, 0, 1},
       1.0,
       "profile loop 2 lies inside profile loop 1"},
      {"no loops", {}, {0, 0, 1}, 1.0, "at least one profile loop"},
      {"points on one line",
       {polygonLoop({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}})},
       {0, 0, 1},
       1.0,
       "profile loop 0 encloses no area"},
      {"a bow tie",
       {polygonLoop({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}})},
       {0, 0, 1},
       1.0,
       "profile loop 0 encloses no area"},
      {"hole beside the outer loop",
       {square, rectangleLoop(5, 5, 6, 6)},
       {0, 0, 1},
       1.0,
       "profile loop 1 reaches outside the outer loop"},
      {"hole across the outer loop's edge",
       {square, rectangleLoop(0.5, 0.2, 1.5, 0.8)},
       {0, 0, 1},
       1.0,
       "profile loop 1 reaches outside the outer loop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = errorOf([&] { vkBrMakeExtrusion(c.loops, c.direction, c.depth); });
    // errorOf gives an empty string when nothing is thrown, and no expected text is found in that,
    // so an accepted profile fails here too.
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    // The checks alone refuse alike.
    EXPECT_EQ(errorOf([&] { vkBrCheckExtrusion(c.loops, c.direction, c.depth); }), message);
  }
}

// Guards against refusing valid holes: a hole may come very near the outer loop, share part of a
// straight edge with it, or meet another hole at a corner.
TEST(vkBrMakeExtrusion, HolesCloseToTheOuterLoopAreKept) {
  const double c = std::sqrt(0.5);
  // A round slab of radius 5 with a square hole whose corners come within
  // 1 mm of the circle, where the circle's samples cut inside it by more.
  const VkBrProfileLoop circle{VkSharedPtr<VkGeCurve3d>(new VkGeCircArc3d({0, 0, 0}, {0, 0, 1}, 5.0))};
  // Half the square's side, about 3.535, which puts its corners 4.999 from the centre.
  const double h = (5.0 - 0.001) * c;
  const VkBrBrep slab =
      vkBrMakeExtrusion(VkArray<VkBrProfileLoop>{circle, rectangleLoop(-h, -h, h, h)}, {0, 0, 1}, 0.2);
  // The square takes 4h², about 49.98, from the disc's 78.54; times the thickness of 0.2 this
  // leaves about 5.71.
  EXPECT_NEAR(volumeOf(slab), (kPi * 25.0 - 4 * h * h) * 0.2, 1e-9);
  // A hole that touches a straight outer edge is inside too.
  const VkBrBrep notched = vkBrMakeExtrusion(
      VkArray<VkBrProfileLoop>{rectangleLoop(0, 0, 4, 4), rectangleLoop(0, 1, 1, 2)}, {0, 0, 1}, 1.0);
  // The hole's left side lies on the slab's edge x = 0, and its area of 1 still comes off the 16.
  EXPECT_NEAR(volumeOf(notched), 15.0, 1e-9);
  // Holes may touch one another at a corner.
  const VkBrBrep twoHoles =
      vkBrMakeExtrusion(VkArray<VkBrProfileLoop>{rectangleLoop(0, 0, 4, 4), rectangleLoop(1, 1, 2, 2),
                                                 rectangleLoop(2, 2, 3, 3)},
                        {0, 0, 1}, 1.0);
  // The holes meet at (2, 2) only; each takes 1 from the 16.
  EXPECT_NEAR(volumeOf(twoHoles), 14.0, 1e-9);
}

}  // namespace
