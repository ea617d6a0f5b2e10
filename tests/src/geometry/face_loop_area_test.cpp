// The area inside a face's edge loop measured straight from the B-rep: the
// same to the last bit as the face's curve loop measured as a curve loop,
// on every loop of every face of solids whose loops run with and against
// their edges, hold holes and arcs, lie off the axes, or span no plane.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "br/vk_br_make.h"
#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "geometry/face_loop_area.h"
#include "geometry/face_loops.h"
#include "kernel/vk_rx_object_impl.h"
#include "representation/extrusion_measurements.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// The corners turned by angle about the vertical through the origin.
VkBrProfileLoop turnedPolygon(std::initializer_list<VkGePoint3d> corners, double angle) {
  VkArray<VkGePoint3d> points;
  for (const VkGePoint3d& p : corners) {
    points.append(VkGePoint3d(p.x * std::cos(angle) - p.y * std::sin(angle),
                              p.x * std::sin(angle) + p.y * std::cos(angle), p.z));
  }
  VkBrProfileLoop loop;
  for (unsigned i = 0; i < points.size(); ++i)
    loop.append(VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d(points[i], points[(i + 1) % points.size()])));
  return loop;
}

// A wall 5.3 long, 0.3 thick and 2.9 high along a direction off the axes,
// with a door through it: a vertical profile swept across the wall.
VkBrBrep turnedWallWithDoor() {
  const double angle = 0.4137;
  const VkBrProfileLoop side = turnedPolygon({{0, 0, 0}, {5.3, 0, 0}, {5.3, 0, 2.9}, {0, 0, 2.9}}, angle);
  const VkBrProfileLoop door =
      turnedPolygon({{1.1, 0, 0.2}, {1.1, 0, 2.3}, {2.05, 0, 2.3}, {2.05, 0, 0.2}}, angle);
  return vkBrMakeExtrusion({side, door}, VkGeVector3d(-std::sin(angle), std::cos(angle), 0.0) * 0.3, 1.0);
}

// A plan with a rounded end (an arc edge) and a hole, extruded upwards: the
// loops of its cylinder face span no plane.
VkBrBrep roundedSlab() {
  VkBrProfileLoop outline;
  const VkGePoint3d a(0.3, 0.1, 1.7), b(6.2, 0.1, 1.7), c(6.2, 3.4, 1.7), d(0.3, 3.4, 1.7);
  outline.append(VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d(a, b)));
  outline.append(VkSharedPtr<VkGeCurve3d>(new VkGeCircArc3d(b, VkGePoint3d(7.85, 1.75, 1.7), c)));
  outline.append(VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d(c, d)));
  outline.append(VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d(d, a)));
  const VkBrProfileLoop hole =
      turnedPolygon({{2.0, 1.0, 1.7}, {2.0, 2.2, 1.7}, {3.1, 2.2, 1.7}, {3.1, 1.0, 1.7}}, 0.0);
  return vkBrMakeExtrusion({outline, hole}, VkGeVector3d(0, 0, 1), 0.25);
}

// A ring turned about an axis: its torus and cone faces' loops span no plane.
VkBrBrep turnedRing() {
  return vkBrMakeRevolution({turnedPolygon({{2, 0, 0}, {3, 0, 0}, {3, 0, 1}, {2, 0, 1}}, 0.0)},
                            VkGePoint3d(0, 0, 0), VkGeVector3d(0, 0, 1), 0.75 * std::numbers::pi);
}

// A pyramid on a square of faces given as point loops.
VkBrBrep pyramid() {
  return vkBrMakeFromPlanarFaces({{0, 0, 0}, {2.5, 0.2, 0}, {2.7, 2.6, 0}, {0.1, 2.4, 0}, {1.3, 1.2, 3.1}},
                                 {{{0, 3, 2, 1}}, {{0, 1, 4}}, {{1, 2, 4}}, {{2, 3, 4}}, {{3, 0, 4}}});
}

struct Case {
  const char* name;
  VkBrBrep (*make)();
  bool hasLoopsWithoutPlane;
};

TEST(FaceLoopAreaTest, EveryLoopMeasuresAsItsCurveLoopToTheLastBit) {
  const Case cases[] = {{"turned wall with a door", turnedWallWithDoor, false},
                        {"slab with a rounded end and a hole", roundedSlab, true},
                        {"turned ring", turnedRing, true},
                        {"pyramid", pyramid, false}};
  // One measurer for everything: what it keeps from a loop must not leak
  // into the next.
  FaceLoopAreaMeasurer measurer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VkBrBrep brep = c.make();
    const auto solid = VkRxObjectImpl<VkHvGeometry>::createObject(brep);
    unsigned measured = 0, refused = 0;
    for (const VkHvFacePtr& face : solid->getFaces()) {
      CurveLoopArray curveLoops;
      getFaceCurveLoops(face.get(), curveLoops);
      const VkBrFace& brFace = face->brFace();
      ASSERT_EQ(curveLoops.size(), static_cast<unsigned>(brFace.numLoops()));
      for (int i = 0; i < brFace.numLoops(); ++i) {
        double expected = -1.0, area = -1.0;
        const bool expectedFound = computeAreaOfCurveLoop(*curveLoops[static_cast<unsigned>(i)], expected);
        const bool found = measurer.loopArea(brFace, brFace.loop(i), area);
        ASSERT_EQ(found, expectedFound) << "face " << brFace.index() << " loop " << i;
        if (!found) {
          EXPECT_EQ(area, -1.0) << "a loop without a plane leaves the area as it was";
          ++refused;
          continue;
        }
        EXPECT_EQ(area, expected) << "face " << brFace.index() << " loop " << i;
        ++measured;
      }
    }
    EXPECT_GT(measured, 0u);
    EXPECT_EQ(refused > 0, c.hasLoopsWithoutPlane);
  }
}

// A loop left out for a floor must measure less than the floor; any other
// measures what it measures without one.
TEST(FaceLoopAreaTest, ALoopIsLeftOutOnlyWhenItMeasuresLessThanTheFloor) {
  const Case cases[] = {{"turned wall with a door", turnedWallWithDoor, false},
                        {"slab with a rounded end and a hole", roundedSlab, true},
                        {"pyramid", pyramid, false}};
  FaceLoopAreaMeasurer measurer;
  unsigned leftOut = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VkBrBrep brep = c.make();
    for (int f = 0; f < brep.numFaces(); ++f) {
      const VkBrFace face = brep.face(f);
      for (int i = 0; i < face.numLoops(); ++i) {
        double expected = -1.0;
        if (!measurer.loopArea(face, face.loop(i), expected)) continue;
        for (const double floor :
             {expected / 2.0, expected, std::nextafter(expected, 1e300), 2.0 * expected, 1e6}) {
          double area = -1.0;
          if (measurer.loopAreaAbove(face, face.loop(i), floor, area)) {
            EXPECT_EQ(area, expected) << "face " << f << " loop " << i << " floor " << floor;
          } else {
            EXPECT_EQ(area, -1.0);
            EXPECT_LT(expected, floor) << "face " << f << " loop " << i;
            ++leftOut;
          }
        }
      }
    }
  }
  // Straight loops far below their floor are left out.
  EXPECT_GT(leftOut, 0u);
}

TEST(FaceLoopAreaTest, AWallSideMeasuresItsOutlineAndItsDoor) {
  const VkBrBrep wall = turnedWallWithDoor();
  const VkBrFace side = wall.face(0);
  ASSERT_EQ(side.numLoops(), 2);
  FaceLoopAreaMeasurer measurer;
  double outline = 0.0, door = 0.0;
  ASSERT_TRUE(measurer.loopArea(side, side.loop(0), outline));
  ASSERT_TRUE(measurer.loopArea(side, side.loop(1), door));
  EXPECT_NEAR(outline, 5.3 * 2.9, 1e-9);
  EXPECT_NEAR(door, 0.95 * 2.1, 1e-9);
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
