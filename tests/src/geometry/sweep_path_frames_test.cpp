// The frames along a sweep's path and the samples that cut the swept body
// into sections.

#include <gtest/gtest.h>

#include <numbers>

#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "geometry/sweep_path_frames.h"
#include "ifc/transform_stack.h"
#include "src/geometry/geometry_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

constexpr double kPi = std::numbers::pi;
const VkGeVector3d X = VkGeVector3d::kXAxis, Z = VkGeVector3d::kZAxis;

TEST(SweepPathSamples, AnArcGivesTwelveStepsAndAStraightCurveOnlyItsEnds) {
  const VkGeCircArc3d arc(VkGePoint3d::kOrigin, Z, X, 5, 0, kPi / 2);
  EXPECT_EQ(samplePathParameters(arc).size(), 12u);
  EXPECT_EQ(sampleCurvePoints(arc).size(), 12u);
  const VkGeLineSeg3d line(VkGePoint3d(0, 0, 0), VkGePoint3d(4, 0, 0));
  EXPECT_EQ(samplePathParameters(line).size(), 1u);
  EXPECT_EQ(sampleCurvePoints(line), VkArray<VkGePoint3d>({VkGePoint3d(0, 0, 0)}));
}

TEST(SweepPathFrames, CarryTheProfilePlaneAcrossThePathAndTurnAboutTheArcsAxis) {
  const VkGeCircArc3d arc(VkGePoint3d::kOrigin, Z, X, 5, 0, kPi / 2);
  PathFrames frames;
  ASSERT_TRUE(pathFramesAt(arc, 0.0, frames));
  EXPECT_EQ(frames.alongPath.getCsOrigin(), VkGePoint3d(5, 0, 0));
  EXPECT_TRUE(frames.alongPath.getCsZAxis().isEqualTo(Z));
  EXPECT_TRUE(frames.alongPath.getCsXAxis().isEqualTo(X)) << "outwards from the centre";
  EXPECT_TRUE(frames.acrossPath.getCsZAxis().isEqualTo(VkGeVector3d::kYAxis)) << "along the tangent";
  EXPECT_FALSE(pathFramesAt(VkGeLineSeg3d(VkGePoint3d(0, 0, 0), VkGePoint3d(1, 0, 0)), 0.0, frames));
}

// Each section of a swept body is the profile carried from the frame at the
// path's start to the frame at its sample: both must hold the profile the
// same way.
TEST(SweepPathFrames, AreTheProfileFramesInExportCoordinates) {
  GeometryRun run;
  run.setLengthScale(2.0);
  TransformStackGuard placed(translation(1, 2, 3));
  const VkGeCircArc3d arc(VkGePoint3d::kOrigin, Z, X, 5, 0, kPi / 2);
  PathFrames frames;
  ASSERT_TRUE(pathFramesAt(arc, 0.0, frames));
  const VkGeMatrix3d start = pathFrameAt(arc, 0.0);
  EXPECT_TRUE(start.getCsOrigin().isEqualTo(VkGePoint3d(12, 4, 6)));
  EXPECT_TRUE(start.getCsXAxis().isEqualTo(frames.acrossPath.getCsXAxis()));
  EXPECT_TRUE(start.getCsYAxis().isEqualTo(frames.acrossPath.getCsYAxis()));
  EXPECT_TRUE(start.getCsZAxis().isEqualTo(frames.acrossPath.getCsZAxis()));
  const VkGeMatrix3d quarter = pathFrameAt(arc, kPi / 2);
  EXPECT_TRUE(quarter.getCsOrigin().isEqualTo(VkGePoint3d(2, 14, 6)));
  EXPECT_TRUE(quarter.getCsZAxis().isEqualTo(-X)) << "along the tangent";
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
