// The faces of B-rep solids: their edge loops as chained curve loops, holes
// tested against outer loops (curved edges followed through their interior
// points), normals, slopes and the largest face towards an axis.

#include <gtest/gtest.h>

#include <numbers>

#include "br/vk_br_make.h"
#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "geometry/face_loops.h"
#include "kernel/vk_rx_object_impl.h"
#include "src/geometry/geometry_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

constexpr double kPi = std::numbers::pi;

// The last segment returns to the first corner, so callers list each corner once.
VkBrProfileLoop polygonLoop(std::initializer_list<VkGePoint3d> corners) {
  const VkArray<VkGePoint3d> points(corners);
  VkBrProfileLoop loop;
  for (unsigned i = 0; i < points.size(); ++i)
    loop.append(VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d(points[i], points[(i + 1) % points.size()])));
  return loop;
}

VkSmartPtr<VkHvGeometry> solidOf(const VkArray<VkBrProfileLoop>& loops, double depth = 1.0) {
  return VkRxObjectImpl<VkHvGeometry>::createObject(vkBrMakeExtrusion(loops, VkGeVector3d(0, 0, 1), depth));
}

// The first face (the profile) of a 4 x 4 block with a 1 x 1 hole.
struct HoledBlock {
  // The hole is listed clockwise about +Z, against the counter-clockwise outline.
  VkSmartPtr<VkHvGeometry> solid = solidOf({polygonLoop({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}),
                                            polygonLoop({{1, 1, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0}})});
  // Members are initialised in the order they are declared, and each one here reads an earlier
  // one, so the order must stay: solid, face, outer, hole.
  VkHvFacePtr face = solid->getFaces()[0];
  VkSmartPtr<VkHvGEdgeLoop> outer = face->getFirstLoop();
  VkSmartPtr<VkHvGEdgeLoop> hole = outer->getNextLoop();
};

TEST(FaceCurveLoopsTest, AFaceWithAHoleGivesTwoClosedLoopsInTheFaceOrder) {
  HoledBlock block;
  ASSERT_TRUE(block.hole);
  // The array starts with an unrelated empty loop. It has to be gone after the call, or the check
  // for 4 curves in each loop below would fail on it.
  VkArray<VkSmartPtr<VkHvCurveLoop>> loops = {VkHvCurveLoop::create()};
  ASSERT_EQ(getFaceCurveLoops(block.face.get(), loops), 2u);
  for (const auto& loop : loops) {
    EXPECT_EQ(loop->curves().size(), 4u);
    EXPECT_FALSE(loop->getIsOpen());
  }
  double firstArea = 0, secondArea = 0;
  VkGeExtents3d box;
  // Both loops are axis-aligned rectangles, so the area of the extents is the area of the loop: 4
  // x 4 = 16 for the outline and 1 x 1 = 1 for the hole.
  loops[0]->getExtents(box);
  firstArea = (box.maxPoint().x - box.minPoint().x) * (box.maxPoint().y - box.minPoint().y);
  // A fresh box keeps the outline's extents out of the hole's measurement.
  box = VkGeExtents3d();
  loops[1]->getExtents(box);
  secondArea = (box.maxPoint().x - box.minPoint().x) * (box.maxPoint().y - box.minPoint().y);
  EXPECT_DOUBLE_EQ(firstArea, 16.0) << "the outer loop comes first";
  EXPECT_DOUBLE_EQ(secondArea, 1.0);
  // A null face gives 0 and also empties the array passed in, so no loops of an earlier face are
  // left behind.
  EXPECT_EQ(getFaceCurveLoops(nullptr, loops), 0u);
  EXPECT_TRUE(loops.isEmpty());
}

// A 2 x 2 square whose top side bulges up to y = 3 as a half circle, with a
// small hole above the chord y = 2, inside the bulge.
VkSmartPtr<VkHvGeometry> bulgedBlock() {
  // Starting at (0, 2) makes the closing segment the top side, from (2, 2) to (0, 2), which is the
  // one removed next.
  VkBrProfileLoop outer = polygonLoop({{0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
  outer.removeLast();
  // The arc runs from (2, 2) over (1, 3) to (0, 2), the same ends as the removed segment, so the
  // chain stays closed.
  outer.append(VkSharedPtr<VkGeCurve3d>(
      new VkGeCircArc3d(VkGePoint3d(2, 2, 0), VkGePoint3d(1, 3, 0), VkGePoint3d(0, 2, 0))));
  return solidOf({outer, polygonLoop({{0.9, 2.2, 0}, {0.9, 2.5, 0}, {1.1, 2.5, 0}, {1.1, 2.2, 0}})});
}

TEST(FaceCurveLoopsTest, EveryLoopOfEveryFaceChainsEndToStartThroughAllItsEdges) {
  // Straight edges only, and an arc among them: the loops run against many
  // of their edges, whose curves join reversed.
  for (const auto& solid : {HoledBlock().solid, bulgedBlock()}) {
    for (const VkHvFacePtr& face : solid->getFaces()) {
      VkArray<VkSmartPtr<VkHvCurveLoop>> loops;
      getFaceCurveLoops(face.get(), loops);
      ASSERT_EQ(loops.size(), static_cast<unsigned>(face->brFace().numLoops()));
      for (unsigned k = 0; k < loops.size(); ++k) {
        const auto& loop = loops[k];
        // One curve per edge: an edge dropped or split while chaining would show here, even if the
        // remaining curves still met.
        ASSERT_EQ(loop->curves().size(),
                  static_cast<unsigned>(face->brFace().loop(static_cast<int>(k)).numEdges()));
        for (unsigned i = 0; i < loop->curves().size(); ++i) {
          VkGePoint3d end, nextStart;
          loop->curves()[i]->hasEndPoint(end);
          // The modulo brings in the closing joint, where the last curve has to meet the start of
          // the first.
          loop->curves()[(i + 1) % loop->curves().size()]->hasStartPoint(nextStart);
          EXPECT_TRUE(end.isEqualTo(nextStart));
        }
      }
    }
  }
}

TEST(LoopContainmentTest, AHoleLiesInsideTheOuterLoopNotTheOtherWayRound) {
  HoledBlock block;
  EXPECT_TRUE(isEdgeLoopInsideLoop(*block.hole, *block.outer));
  EXPECT_FALSE(isEdgeLoopInsideLoop(*block.outer, *block.hole));
}

TEST(LoopContainmentTest, AHoleUnderTheBulgeOfAnArcIsInsideThroughTheArcsInteriorPoints) {
  const auto solid = bulgedBlock();
  const VkHvFacePtr face = solid->getFaces()[0];
  const auto outerLoop = face->getFirstLoop();
  ASSERT_TRUE(outerLoop->getNextLoop());
  // The ends of the arc alone would bound a square up to y = 2, and the hole, from y = 2.2 to 2.5,
  // would fall outside it. Points along the arc are what bring it in.
  EXPECT_TRUE(isEdgeLoopInsideLoop(*outerLoop->getNextLoop(), *outerLoop));
}

TEST(LoopContainmentTest, LoopsOfAnotherFaceAreNotInside) {
  HoledBlock block;
  // The top has the same outline one unit higher, so the hole would be inside it when seen along
  // Z; the distance between the planes is what rules it out.
  const VkHvFacePtr top = block.solid->getFaces()[1];
  EXPECT_FALSE(isEdgeLoopInsideLoop(*block.hole, *top->getFirstLoop()));
}

TEST(FaceNormalTest, SlopesOfTopBottomAndSideFaces) {
  const auto solid = boxSolid(VkGePoint3d(0, 0, 0), 2, 3, 1);
  GeometryRun run;
  int top = 0, bottom = 0, side = 0;
  for (const VkHvFacePtr& face : solid->getFaces()) {
    // Made anew for each face with a length of 7, because the call changes it: reusing one vector
    // would test the normalising on the first face alone.
    VkGeVector3d axis(0, 0, 7);
    const double slope = getFaceSlopeAngle(face.get(), axis);
    EXPECT_TRUE(axis.isEqualTo(VkGeVector3d(0, 0, 1))) << "the axis is normalised in place";
    const VkGeVector3d normal = getFaceNormalAt(face.get(), VkGePoint2d(0, 0));
    // A box has normals along the axes, so z is near 1, -1 or 0 and a limit of 0.5 tells them
    // apart despite rounding.
    if (normal.z > 0.5) {
      ++top;
      // The angle is that of the normal above the plane across the axis, not the tilt of the face:
      // a level top gives pi / 2 and an upright side 0.
      EXPECT_NEAR(slope, kPi / 2, 1e-9);
    } else if (normal.z < -0.5) {
      ++bottom;
      EXPECT_NEAR(slope, -kPi / 2, 1e-9);
    } else {
      ++side;
      EXPECT_NEAR(slope, 0.0, 1e-9);
    }
  }
  EXPECT_EQ(top, 1);
  EXPECT_EQ(bottom, 1) << "the bottom face faces down, whichever way its surface runs";
  EXPECT_EQ(side, 4);
  // A null face has no normal and gives the zero vector.
  EXPECT_TRUE(getFaceNormalAt(nullptr, VkGePoint2d(0, 0)).isZeroLength());
}

TEST(FaceNormalTest, TheLargestFaceTowardsAnAxis) {
  const auto solid = boxSolid(VkGePoint3d(0, 0, 0), 2, 3, 1);
  struct Case {
    VkGeVector3d axis;
    double expectedArea;  // 0: none
  };
  // The 2 x 3 x 1 box has faces of 2 x 3 = 6 across Z, 3 x 1 = 3 across X and 2 x 1 = 2 across Y.
  // The axis (0.6, 0.8, 0) meets the nearest normals at cosines of 0.6 and 0.8, which is not close
  // enough to count as facing it.
  const Case cases[] = {{{0, 0, -1}, 6}, {{0, 0, 1}, 6}, {{1, 0, 0}, 3}, {{0, -1, 0}, 2}, {{0.6, 0.8, 0}, 0}};
  for (const Case& c : cases) {
    const VkSmartPtr<VkHvFace> face = findLargestFaceFacingAxis(VkSmartPtr<VkHvGNode>(solid), c.axis);
    if (c.expectedArea == 0) {
      EXPECT_FALSE(face);
      continue;
    }
    ASSERT_TRUE(face);
    double area = 0;
    ASSERT_EQ(solid->computeAreaOfFace(face.get(), area), eOk);
    EXPECT_NEAR(area, c.expectedArea, 1e-9);
    const VkGeVector3d n = getFaceNormalAt(face.get(), VkGePoint2d(0, 0));
    // Opposite faces have equal areas, so the area cannot tell them apart; the sign of this
    // product shows that the face towards the axis was picked.
    EXPECT_GT(n.dot(c.axis), 0.5);
  }
  EXPECT_FALSE(findLargestFaceFacingAxis(nullptr, VkGeVector3d(0, 0, 1)));
  // A group without children gives no face, just as a null node does.
  EXPECT_FALSE(findLargestFaceFacingAxis(VkSmartPtr<VkHvGNode>(group({}).get()), VkGeVector3d(0, 0, 1)));
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
