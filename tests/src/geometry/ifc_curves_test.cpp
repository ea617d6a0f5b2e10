// Curves written as IFC curves in each schema: trimmed lines, circles and
// ellipses, sampled polylines, indexed poly curves in the IFC4 Reference View
// and as 2D or 3D coordinate lists; points through the transform stack and
// into the export unit, shared within one curve.

#include <gtest/gtest.h>

#include <numbers>

#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_ellip_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "ge/vk_ge_polyline3d.h"
#include "geometry/ifc_curves.h"
#include "ifc/transform_stack.h"
#include "kernel/vk_error.h"
#include "src/geometry/geometry_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace VkIfc;
constexpr double kPi = std::numbers::pi;

// Reads a trim given as one reference and returns an empty id when there are none or several, so
// callers can rely on a single trimming point.
VkDAIObjectId trim(GeometryRun& run, const VkDAIObjectId& curve, AttributeId which) {
  const VkArray<VkDAIObjectId> trims = run.ifc().refs(curve, which);
  return trims.size() == 1 ? trims[0] : VkDAIObjectId();
}

// The size check guards the indexing below it, and also tells 2D points from 3D ones. A failed
// ASSERT leaves only this helper, not the test that called it, so the checks after the call still
// run.
void expectPoint(GeometryRun& run, const VkDAIObjectId& point, std::initializer_list<double> expected) {
  const VkArray<double> coordinates = run.coordinates(point);
  ASSERT_EQ(coordinates.size(), expected.size());
  unsigned i = 0;
  for (double value : expected) EXPECT_NEAR(coordinates[i++], value, 1e-9);
}

// The file versions of each schema family outside the IFC4 Reference View.
class CurvesInEachSchema : public ::testing::TestWithParam<int> {};

TEST_P(CurvesInEachSchema, ALineIsTrimmedBetweenItsEndsThroughTheStackInExportUnits) {
  GeometryRun run(GetParam());
  run.setLengthScale(0.5);
  // The stack's transform applies for as long as this guard lives, here to the end of the test.
  TransformStackGuard placed(translation(10, 0, 0));
  const VkGeLineSeg3d line(VkGePoint3d(2, 0, 0), VkGePoint3d(2, 4, 0));
  CurvePointCache cache;
  const VkDAIObjectId curve = createIfcCurveFromGeCurve(run.model(), line, &cache);
  ASSERT_EQ(run.entity(curve), "IfcTrimmedCurve");
  const VkDAIObjectId basis = run.ifc().ref(curve, kBasisCurve);
  EXPECT_EQ(run.entity(basis), "IfcLine");
  const VkDAIObjectId trim1 = trim(run, curve, kTrim1);
  EXPECT_EQ(run.ifc().ref(basis, kPnt), trim1)
      << "the cache gives the line's location and first trim as one point";
  // The stack acts before the scale: (2 + 10) * 0.5 = 6. Scaling first would give 2 * 0.5 + 10 =
  // 11. The other end's y is 4 * 0.5 = 2.
  expectPoint(run, trim1, {6, 0, 0});
  expectPoint(run, trim(run, curve, kTrim2), {6, 2, 0});
  EXPECT_EQ(run.ifc().text(curve, kMasterRepresentation), "CARTESIAN");
  const VkDAIObjectId vector = run.ifc().ref(basis, kDir);
  // The vector's magnitude is a length as well, so it is scaled along with the points.
  EXPECT_NEAR(run.ifc().real(vector, kMagnitude), line.direction().length() * 0.5, 1e-12);
}

TEST_P(CurvesInEachSchema, ArcsAndEllipsesAreTrimmedConicsWithRadiiInExportUnits) {
  GeometryRun run(GetParam());
  run.setLengthScale(2.0);
  // A quarter circle about (1, 1, 0) with radius 3, running from (4, 1, 0) to (1, 4, 0). Doubled,
  // that gives the center (2, 2, 0), the radius 6 and the trims (8, 2, 0) and (2, 8, 0).
  const VkGeCircArc3d arc(VkGePoint3d(1, 1, 0), VkGeVector3d(0, 0, 1), VkGeVector3d(1, 0, 0), 3.0, 0.0,
                          kPi / 2);
  const VkDAIObjectId trimmedArc = createIfcCurveFromGeCurve(run.model(), arc);
  ASSERT_EQ(run.entity(trimmedArc), "IfcTrimmedCurve");
  const VkDAIObjectId circle = run.ifc().ref(trimmedArc, kBasisCurve);
  ASSERT_EQ(run.entity(circle), "IfcCircle");
  EXPECT_DOUBLE_EQ(run.ifc().real(circle, kRadius), 6.0);
  expectPoint(run, run.ifc().ref(run.ifc().ref(circle, kPosition), kLocation), {2, 2, 0});
  expectPoint(run, trim(run, trimmedArc, kTrim1), {8, 2, 0});
  expectPoint(run, trim(run, trimmedArc, kTrim2), {2, 8, 0});

  // The major axis lies along Y, so the half ellipse starts at (0, 4, 1) and ends at (0, -4, 1),
  // written as (0, 8, 2) and (0, -8, 2). Exchanging the axes would move the trims onto X.
  const VkGeEllipArc3d ellipse(VkGePoint3d(0, 0, 1), VkGeVector3d(0, 1, 0), VkGeVector3d(-1, 0, 0), 4.0, 1.5,
                               0.0, kPi);
  const VkDAIObjectId trimmedEllipse = createIfcCurveFromGeCurve(run.model(), ellipse);
  const VkDAIObjectId basis = run.ifc().ref(trimmedEllipse, kBasisCurve);
  ASSERT_EQ(run.entity(basis), "IfcEllipse");
  EXPECT_DOUBLE_EQ(run.ifc().real(basis, kSemiAxis1), 8.0);
  EXPECT_DOUBLE_EQ(run.ifc().real(basis, kSemiAxis2), 3.0);
  expectPoint(run, trim(run, trimmedEllipse, kTrim1), {0, 8, 2});
  expectPoint(run, trim(run, trimmedEllipse, kTrim2), {0, -8, 2});
}

TEST_P(CurvesInEachSchema, AFullCircleIsWrittenWholeNotTrimmedToNothing) {
  GeometryRun run(GetParam());
  // Start and end of a full circle coincide, so two trimming points would not tell the whole
  // circle from an empty arc. The conic is therefore written without a trimmed curve around it.
  const VkGeCircArc3d circle(VkGePoint3d(0, 0, 0), VkGeVector3d(0, 0, 1), 1.5);
  EXPECT_EQ(run.entity(createIfcCurveFromGeCurve(run.model(), circle)), "IfcCircle");
}

TEST_P(CurvesInEachSchema, OtherCurvesArePolylinesOfEverySampleAndEndlessLinesNothing) {
  GeometryRun run(GetParam());
  // The second vertex lies within the merge tolerance of the first: kept in the polyline.
  const VkGePolyline3d polyline(VkArray<VkGePoint3d>{{0, 0, 0}, {0.0003, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  const VkDAIObjectId curve = createIfcCurveFromGeCurve(run.model(), polyline);
  ASSERT_EQ(run.entity(curve), "IfcPolyline");
  // The polyline keeps all four vertices, while the coordinate lists below merge the two that lie
  // 0.0003 apart and return three.
  EXPECT_EQ(run.ifc().count(curve, kPoints), 4);
  EXPECT_EQ(sampleCurveCoordinateLists(polyline, VkGeMatrix3d(), VkGeVector3d()).size(), 3u);
  // The count is taken before the call so that the check after it also catches entities left
  // behind by a curve that was given up.
  const unsigned before = run.ifc().instanceCount();
  EXPECT_FALSE(
      createIfcCurveFromGeCurve(run.model(), VkGeLine3d(VkGePoint3d(), VkGeVector3d(1, 0, 0))).isValid());
  EXPECT_EQ(run.ifc().instanceCount(), before);
}

TEST_P(CurvesInEachSchema, ALineOfCoincidentEndsIsTrimmedAtOnePointButHasNoCoordinates) {
  GeometryRun run(GetParam());
  // The ends are 0.0004 apart, close enough for the cache to give one point for both trims.
  const VkGeLineSeg3d tiny(VkGePoint3d(1, 1, 1), VkGePoint3d(1.0004, 1, 1));
  CurvePointCache cache;
  const VkDAIObjectId curve = createIfcCurveFromGeCurve(run.model(), tiny, &cache);
  ASSERT_EQ(run.entity(curve), "IfcTrimmedCurve");
  EXPECT_EQ(trim(run, curve, kTrim1), trim(run, curve, kTrim2));
  // The same line has no coordinate list at all: the result is empty and does not hold a single
  // point.
  EXPECT_TRUE(getCurveCoordinateLists(&tiny, VkGeMatrix3d(), VkGeVector3d()).isEmpty());
}

// 9, the Reference View, is left out because it writes curves as indexed poly curves, which these
// tests would reject; it has its own test below.
INSTANTIATE_TEST_SUITE_P(FileVersions, CurvesInEachSchema, ::testing::Values(3, 8, 11));

TEST(ReferenceViewCurvesTest, CurvesAreIndexedPolyCurvesOfThreeDimensionalPoints) {
  GeometryRun run(9);
  TransformStackGuard placed(translation(0, 0, 5));
  const VkGeCircArc3d arc(VkGePoint3d(0, 0, 0), VkGeVector3d(0, 0, 1), VkGeVector3d(1, 0, 0), 1.0, 0.0, kPi);
  const VkDAIObjectId curve = createIfcCurveFromGeCurve(run.model(), arc);
  ASSERT_EQ(run.entity(curve), "IfcIndexedPolyCurve");
  // Without segments, IFC joins consecutive points by straight lines, so the arc's shape rests on
  // the samples alone.
  EXPECT_FALSE(run.ifc().isSet(curve, kSegments));
  const VkDAIObjectId points = run.ifc().ref(curve, kPoints);
  ASSERT_EQ(run.entity(points), "IfcCartesianPointList3D");
  const VkArray<VkArray<double>> list = run.coordList(points);
  // More than the two ends are needed, since a half circle reduced to them would be its diameter.
  ASSERT_GE(list.size(), 3u);
  EXPECT_NEAR(list.first()[0], 1.0, 1e-9);
  // The arc lies at z = 0, so the 5 comes from the transform stack.
  EXPECT_NEAR(list.first()[2], 5.0, 1e-9);
  EXPECT_NEAR(list.last()[0], -1.0, 1e-9);
  const VkGeLineSeg3d tiny(VkGePoint3d(1, 1, 1), VkGePoint3d(1.0004, 1, 1));
  // In this version the short line gives no curve, whereas the other versions write it as a
  // trimmed curve. Callers have to expect an invalid id here.
  EXPECT_FALSE(createIfcCurveFromGeCurve(run.model(), tiny).isValid());
  // A matrix places the curve as in the other schemas, before the stack.
  const VkGeLineSeg3d line(VkGePoint3d(0, 0, 0), VkGePoint3d(2, 0, 0));
  const VkGeMatrix3d moved = translation(0, 3, 0);
  const VkDAIObjectId placedLine = createIfcCurveFromGeCurve(run.model(), line, nullptr, &moved);
  const VkArray<VkArray<double>> ends = run.coordList(run.ifc().ref(placedLine, kPoints));
  ASSERT_EQ(ends.size(), 2u);
  // The matrix contributes the 3 along Y and the stack the 5 along Z, so losing either shows in
  // the ends.
  EXPECT_EQ(ends[0], VkArray<double>({0, 3, 5}));
  EXPECT_EQ(ends[1], VkArray<double>({2, 3, 5}));
}

TEST(IndexedPolyCurveTest, TwoDimensionalInAPlaneOrThreeDimensionalThroughTheStack) {
  GeometryRun run(8);
  run.setLengthScale(10.0);
  TransformStackGuard placed(translation(1, 0, 0));
  const VkGeLineSeg3d line(VkGePoint3d(0, 2, 3), VkGePoint3d(0, 4, 5));
  // The plane x = 0 spanned by Y and Z, projected along X: 2D, not moved by the stack.
  const VkGeMatrix3d plane = VkGeMatrix3d().setCoordSystem(VkGePoint3d(), VkGeVector3d::kYAxis,
                                                           VkGeVector3d::kZAxis, VkGeVector3d::kXAxis);
  // With a projection direction the points are expressed in the plane's axes: (0, 2, 3) becomes
  // (2, 3), written as (20, 30) at scale 10, and (0, 4, 5) becomes (40, 50).
  const VkDAIObjectId flat =
      createIfcIndexedPolyCurveFromCurve(run.model(), &line, plane, VkGeVector3d::kXAxis);
  const VkDAIObjectId flatPoints = run.ifc().ref(flat, kPoints);
  ASSERT_EQ(run.entity(flatPoints), "IfcCartesianPointList2D");
  const VkArray<VkArray<double>> flatList = run.coordList(flatPoints);
  ASSERT_EQ(flatList.size(), 2u);
  EXPECT_DOUBLE_EQ(flatList[0][0], 20.0);
  EXPECT_DOUBLE_EQ(flatList[1][1], 50.0);
  // The same matrix without a direction: 3D through the stack.
  const VkDAIObjectId solid = createIfcIndexedPolyCurveFromCurve(run.model(), &line, plane, VkGeVector3d());
  const VkArray<VkArray<double>> list = run.coordList(run.ifc().ref(solid, kPoints));
  ASSERT_EQ(list.size(), 2u);
  // A zero direction selects 3D, and the plane matrix then does not move the points: (0, 2, 3)
  // goes through the stack to (1, 2, 3) and is written as (10, 20, 30).
  EXPECT_DOUBLE_EQ(list[0][0], 10.0);
  EXPECT_DOUBLE_EQ(list[0][1], 20.0);
  EXPECT_FALSE(createIfcIndexedPolyCurveFromCurve(run.model(), nullptr, plane, VkGeVector3d()).isValid());
}

// A full circle gets more points at each level from low to the finest, and
// a finite number at every level, well below the sampler's cap.
TEST(IndexedPolyCurveTest, SamplingFollowsTheLevelOfDetail) {
  const VkGeCircArc3d circle(VkGePoint3d(0, 0, 0), VkGeVector3d(0, 0, 1), VkGeVector3d(1, 0, 0), 10.0, 0.0,
                             2 * kPi);
  // The sampler reads its tolerance from the export context, so each count needs a run resolved at
  // its level before sampling.
  const auto countAt = [&](int level) {
    GeometryRun run(8, level);
    return sampleCurveCoordinateLists(circle, VkGeMatrix3d(), VkGeVector3d()).size();
  };
  std::size_t counts[5] = {};
  for (int level = 0; level < 5; ++level) {
    counts[level] = countAt(level);
    EXPECT_LT(counts[level], static_cast<std::size_t>(VkGeCurve3d::kMaxSamplesByTolerance))
        << "level " << level;
    // Level 0 stands outside the rising order, so the comparison starts with level 2 against level
    // 1.
    if (level > 1) {
      EXPECT_GT(counts[level], counts[level - 1]) << "level " << level;
    }
  }
  VkArray<VkGePoint3d> untoleranced;
  // Sampling directly with tolerance 0 gives the count that level 0 has to match.
  circle.appendSamplePoints(nullptr, 0.0, untoleranced);
  EXPECT_EQ(counts[0], untoleranced.size()) << "extra low samples with tolerance 0";
  GeometryRun custom(8, 5);
  custom.options().m_CLOD_Curve3dPointsEpsilon = 0.1;
  // The constructor has already resolved the context, so the changed epsilon takes effect only
  // after another resolve. At level 5 the value 0.1 gives as many points as level 1.
  custom.resolve();
  EXPECT_EQ(sampleCurveCoordinateLists(circle, VkGeMatrix3d(), VkGeVector3d()).size(), counts[1]);
}

TEST(IndexedPolyCurveTest, MixedDimensionsBecomeTwoDimensionalAndOtherSizesAreRefused) {
  CoordinateLists mixed = {{1, 2, 3}, {4, 5}};
  // The list is changed in place: {1, 2, 3} loses its third value to match {4, 5}, and the call
  // returns true. A list of 3D points only stays as it is and returns false.
  EXPECT_TRUE(unifyCoordinateDimension(mixed));
  EXPECT_EQ(mixed[0].size(), 2u);
  EXPECT_DOUBLE_EQ(mixed[0][1], 2.0);
  CoordinateLists solid = {{1, 2, 3}};
  EXPECT_FALSE(unifyCoordinateDimension(solid));
  EXPECT_EQ(solid[0].size(), 3u);
  // Sizes 1 and 4 are refused, the latter even beside a valid 2D point. The loop copies each list
  // because the function takes it for modification.
  for (CoordinateLists bad : {CoordinateLists{{1}}, CoordinateLists{{1, 2}, {1, 2, 3, 4}}}) {
    try {
      unifyCoordinateDimension(bad);
      ADD_FAILURE() << "accepted";
    } catch (const VkError& e) {
      EXPECT_EQ(e.code(), eInvalidArgument);
    }
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
