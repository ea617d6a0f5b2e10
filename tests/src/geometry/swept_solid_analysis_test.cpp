// Sweeps found in B-rep solids: the profile face and path of a solid turned
// about an axis or moved along a path object, and the solids that are no
// simple sweep.

#include <gtest/gtest.h>

#include "geometry/swept_solid_analyzer.h"
#include "src/geometry/extrusion_shapes.h"
#include "src/geometry/geometry_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace VkIfc;
const VkGeVector3d X = VkGeVector3d::kXAxis, Z = VkGeVector3d::kZAxis;

VkSmartPtr<VkRxObject> pathObject(const VkGePoint3d& start, const VkGePoint3d& end) {
  return VkSmartPtr<VkRxObject>(lineNode(start, end).get());
}
bool samePlane(const VkHvFacePtr& a, const VkHvFacePtr& b) {
  return a && b && a->brFace() == b->brFace();
}

TEST(SweptSolidAnalysis, ASolidTurnedAboutAnAxisIsASweepOfItsCapAlongAnArc) {
  const VkHvGeometryPtr ring = quarterRingSolid();
  const SweptSolidAnalyzerPtr sweep = tryAnalyzeSweptSolid(nullptr, ring, nullptr, nullptr);
  ASSERT_TRUE(sweep);
  EXPECT_TRUE(sweep->getDirection().isParallelTo(Z));
  ASSERT_TRUE(sweep->getPathCurve());
  EXPECT_EQ(sweep->getPathCurve()->type(), VkGe::kCircArc3d);
  const VkHvFacePtr profile = sweep->getProfileFace();
  ASSERT_TRUE(profile && profile->isPlanar());
  VkGePoint3d start;
  ASSERT_TRUE(sweep->getPathCurve()->hasStartPoint(start));
  EXPECT_TRUE(VkSmartPtr<VkHvPlane>(profile->getSurface().get())->getGeSurface()->isOn(start));
  EXPECT_TRUE(sweep->getUnmatchedFaces().isEmpty());
}

TEST(SweptSolidAnalysis, SolidsThatAreNoSimpleSweepGiveNoAnalyzer) {
  const VkHvGeometryPtr ring = quarterRingSolid();
  const VkArray<VkHvFacePtr> faces = ring->getFaces();
  EXPECT_FALSE(analyzeSweptSolidFromFaces({faces[0], faces[1]}, nullptr, *ring)) << "two faces";
  EXPECT_FALSE(tryAnalyzeSweptSolid(nullptr, nullptr, nullptr, nullptr)) << "no B-rep";
  // A box has no revolved face to give the direction, and with a direction
  // across its caps its sides are no ring between them.
  EXPECT_FALSE(tryAnalyzeSweptSolid(nullptr, squareColumnSolid(3), nullptr, nullptr));
  // A path object without a direction.
  EXPECT_FALSE(
      tryAnalyzeSweptSolid(nullptr, squareColumnSolid(3), nullptr, pathObject({0.5, 0.5, 0}, {0.5, 0.5, 3})));
}

TEST(SweptSolidAnalysis, AlongAPathObjectTheProfileIsTheCapHoldingThePathsStart) {
  const VkHvGeometryPtr solid = squareColumnSolid(3);
  const VkArray<VkHvFacePtr> faces = solid->getFaces();  // bottom, top, sides
  struct Case {
    const char* what;
    VkGePoint3d start, end;
    VkHvFacePtr profile;
  };
  const Case cases[] = {
      {"upwards", {0.5, 0.5, 0}, {0.5, 0.5, 3}, faces[0]},
      {"downwards", {0.5, 0.5, 3}, {0.5, 0.5, 0}, faces[1]},
  };
  for (const Case& c : cases) {
    const SweptSolidAnalyzerPtr sweep = tryAnalyzeSweptSolid(nullptr, solid, &X, pathObject(c.start, c.end));
    ASSERT_TRUE(sweep) << c.what;
    EXPECT_TRUE(samePlane(sweep->getProfileFace(), c.profile)) << c.what;
    EXPECT_EQ(sweep->getDirection(), X) << c.what;
    EXPECT_EQ(sweep->getPathCurve()->type(), VkGe::kLineSeg3d) << c.what;
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
