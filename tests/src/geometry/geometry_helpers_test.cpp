// Lengths in export units, the tolerant vertex table, plane projections, loop
// sizes, polygon areas, slope angles, curve questions and colour fractions.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_ellip_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "ge/vk_ge_polyline3d.h"
#include "geometry/colour_fractions.h"
#include "geometry/curve_helpers.h"
#include "geometry/export_length.h"
#include "geometry/loop_measures.h"
#include "geometry/plane_matrices.h"
#include "geometry/slope_angle.h"
#include "geometry/tolerant_point_map.h"
#include "hv/vk_hv_spatial.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/unit_registry.h"
#include "run/export_state.h"
#include "src/geometry/geometry_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

constexpr double kPi = std::numbers::pi;

// A small map is scanned, a large one looked up by cells: every case runs on
// an empty map and on one that already holds many points far away.
constexpr int kFarPointCounts[] = {0, 200};

TolerantPointMap<int> mapWithFarPoints(int count) {
  TolerantPointMap<int> map;
  for (int i = 0; i < count; ++i) map.tryEmplace(VkGePoint3d(1000.0 + i, -1000.0, 1000.0), -1);
  return map;
}

TEST(TolerantPointMapTest, PointsWithinTheToleranceOnEveryAxisAreOnePoint) {
  struct Case {
    VkGePoint3d a, b;
    bool onePoint;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0.0005, 0, 0}, true},
      {{0, 0, 0}, {kVertexMergeTolerance, 0, 0}, true},
      {{0, 0, 0}, {0.0006, 0, 0}, false},
      {{0, 0.001, 5}, {0.0004, 0.002, 1}, false},
      {{1, 0, 0.0002}, {1, 0, -0.0003}, true},
      {{-0.0001, 0, 0}, {0.0001, 0, 0}, true},  // on either side of a cell's edge
      {{5, -3, 0}, {5, -3, -1}, false},
  };
  for (const int far : kFarPointCounts) {
    for (const Case& c : cases) {
      TolerantPointMap<int> map = mapWithFarPoints(far);
      map.tryEmplace(c.a, 1);
      const int* found = map.find(c.b);
      EXPECT_EQ(found != nullptr, c.onePoint) << c.a.x << " " << c.a.y << " " << c.a.z << ", far " << far;
      EXPECT_EQ(map.tryEmplace(c.b, 2).second, !c.onePoint) << far;
    }
  }
}

TEST(TolerantPointMapTest, AStoredPointIsFoundWhateverElseIsStored) {
  for (const int far : kFarPointCounts) {
    SCOPED_TRACE(far);
    // Under a lexicographic order that lets X decide only beyond the
    // tolerance, (0.0004, 5, 0) sorts after (0.0008, 3, 0) yet is one point
    // with (0, 5, 0), which sorts before it: an ordered map stores it twice.
    TolerantPointMap<int> vertices = mapWithFarPoints(far);
    vertices.tryEmplace(VkGePoint3d(0, 5, 0), 0);
    vertices.tryEmplace(VkGePoint3d(0.0008, 3, 0), 1);
    vertices.tryEmplace(VkGePoint3d(0.0018, 3, 0), 2);
    const auto [value, isNew] = vertices.tryEmplace(VkGePoint3d(0.0004, 5, 0), 3);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(value, 0);
    // The points are kept in storing order, as first stored: the merged
    // point is not among them.
    const auto storedX = [&](std::size_t index) { return vertices.pointAt(index).x; };
    EXPECT_EQ(storedX(far), 0.0);
    EXPECT_EQ(storedX(far + 2), 0.0018);
    // Of two stored points both within the tolerance, the first stored.
    vertices.tryEmplace(VkGePoint3d(0.0009, 5, 0), 4);
    ASSERT_NE(vertices.find(VkGePoint3d(0.0005, 5, 0)), nullptr);
    EXPECT_EQ(*vertices.find(VkGePoint3d(0.0005, 5, 0)), 0);
    EXPECT_EQ(*vertices.find(VkGePoint3d(0.0013, 5, 0)), 4);
    EXPECT_EQ(vertices.find(VkGePoint3d(0.5, 0, 0)), nullptr);
    EXPECT_EQ(vertices.size(), 4u + far);
    // A value is made only for a point that is new, and stored under it.
    int made = 0;
    const auto make = [&made] { return 10 + made++; };
    EXPECT_EQ(vertices.findOrEmplace(VkGePoint3d(0.0012, 5, 0), make), 4);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(vertices.findOrEmplace(VkGePoint3d(0.5, 0, 0), make), 10);
    EXPECT_EQ(vertices.findOrEmplace(VkGePoint3d(0.5002, 0, 0), make), 10);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(vertices.size(), 5u + far);
  }
}

// The map changes from scanning to cells as it grows: points stored before
// and after the change are all still found, each as the first stored.
TEST(TolerantPointMapTest, PointsStoredBeforeTheMapGrowsAreStillFound) {
  TolerantPointMap<int> map;
  for (int i = 0; i < 100; ++i) {
    EXPECT_TRUE(map.tryEmplace(VkGePoint3d(0.001 * i, 0, 0), i).second) << i;
    for (int j = 0; j <= i; ++j) {
      const int* found = map.find(VkGePoint3d(0.001 * j + 0.0002, 0.0001, 0));
      ASSERT_NE(found, nullptr) << i << " " << j;
      EXPECT_EQ(*found, j);
    }
  }
}

TEST(ExportLengthTest, ScaleAndOffsetOfTheLengthUnitOrUnchanged) {
  GeometryRun run;
  EXPECT_DOUBLE_EQ(toExportLength(2.5), 2.5);
  getUnitRegistry().addUnit(VkHvSpecTypeId::kLength, {}, 0.3048, 0.1);
  EXPECT_DOUBLE_EQ(toExportLength(2.5), 2.5 * 0.3048 + 0.1);
}

TEST(PlaneProjectionTest, PointsAlongTheDirectionIntoThePlane) {
  // The plane x = 2 with axes Y and Z.
  const VkGeMatrix3d plane = VkGeMatrix3d().setCoordSystem(VkGePoint3d(2, 0, 0), VkGeVector3d::kYAxis,
                                                           VkGeVector3d::kZAxis, VkGeVector3d::kXAxis);
  const VkGePoint2d square = projectPointToPlane2D(plane, VkGeVector3d(1, 0, 0), VkGePoint3d(7, 3, 4));
  EXPECT_DOUBLE_EQ(square.x, 3.0);
  EXPECT_DOUBLE_EQ(square.y, 4.0);
  // Slanted: from (0, 0, 0) along (1, 1, 0) the plane is met at (2, 2, 0).
  const VkGePoint2d slanted = projectPointToPlane2D(plane, VkGeVector3d(1, 1, 0), VkGePoint3d(0, 0, 0));
  EXPECT_DOUBLE_EQ(slanted.x, 2.0);
  EXPECT_DOUBLE_EQ(slanted.y, 0.0);
  // A direction in the plane leaves the point's own x and y.
  const VkGePoint2d inPlane = projectPointToPlane2D(plane, VkGeVector3d(0, 1, 1), VkGePoint3d(7, 3, 4));
  EXPECT_DOUBLE_EQ(inPlane.x, 7.0);
  EXPECT_DOUBLE_EQ(inPlane.y, 3.0);
}

TEST(PlaneProjectionTest, PlanarFaceMatrixIsTheFaceSurfaceFrame) {
  const auto solid = boxSolid(VkGePoint3d(1, 2, 3), 4, 5, 6);
  const VkArray<VkHvFacePtr> faces = solid->getFaces();
  for (const VkHvFacePtr& face : faces) {
    const VkGeMatrix3d m = getPlanarFaceMatrix(face.get());
    const VkGeVector3d z = m.getCsZAxis();
    EXPECT_NEAR(z.length(), 1.0, 1e-12);
    // The frame's origin lies on the face's plane.
    VkGePoint3d onPlane;
    double distance = 1.0;
    face->getSurface()->projectPntToSurf(m.getCsOrigin(), onPlane, distance);
    EXPECT_NEAR(distance, 0.0, 1e-9);
  }
  EXPECT_TRUE(getPlanarFaceMatrix(nullptr) == VkGeMatrix3d::kIdentity);
}

VkSmartPtr<VkHvCurveLoop> rectangleLoop(const VkGePoint3d& origin, const VkGeVector3d& u,
                                        const VkGeVector3d& v) {
  const VkGePoint3d corners[4] = {origin, origin + u, origin + u + v, origin + v};
  VkHvCurveLoop::Curves curves;
  for (int i = 0; i < 4; ++i)
    curves.append(VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d(corners[i], corners[(i + 1) % 4])));
  VkSmartPtr<VkHvCurveLoop> loop;
  EXPECT_EQ(VkHvCurveLoop::makeCurveLoop(curves, loop), eOk);
  return loop;
}

TEST(PlaneProjectionTest, ALoopsPlaneMatrixIsThatOfTheLoopsPlaneToTheLastBit) {
  // Profiles are projected through this matrix: a bit off would move every
  // point written. Sloped and skewed loops give axes with rounding in them.
  struct Case {
    const char* name;
    VkGePoint3d origin;
    VkGeVector3d u, v;
  };
  const Case cases[] = {
      {"horizontal", {1, 1, 1}, {3, 0, 0}, {0, 2, 0}},
      {"sloped", {0.1, -2.3, 7.7}, {3, 0, 1.3}, {0, 2.2, 0}},
      {"skewed and tilted", {-5.5, 0.25, 1e3}, {1.1, 0.7, 0.3}, {-0.2, 0.9, 2.4}},
  };
  for (const Case& c : cases) {
    const auto loop = rectangleLoop(c.origin, c.u, c.v);
    VkSmartPtr<VkHvPlane> plane;
    ASSERT_EQ(loop->getPlane(plane), eOk) << c.name;
    const VkGeMatrix3d expected = getPlaneMatrix(plane);
    const VkGeMatrix3d matrix = getLoopPlaneMatrix(loop->planeFrame());
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column)
        EXPECT_EQ(matrix(row, column), expected(row, column)) << c.name << " " << row << column;
    }
  }
}

TEST(LoopMeasuresTest, SidesOfHorizontalAndVerticalLoops) {
  struct Case {
    const char* name;
    VkGeVector3d u, v;
    double first, second;
  };
  const Case cases[] = {
      {"horizontal", {3, 0, 0}, {0, 2, 0}, 3, 2},
      {"vertical along X", {3, 0, 0}, {0, 0, 2}, 3, 2},
      {"vertical along Y", {0, 3, 0}, {0, 0, 2}, 2, 3},
  };
  for (const Case& c : cases) {
    const auto loop = rectangleLoop(VkGePoint3d(1, 1, 1), c.u, c.v);
    double first = -1, second = -1;
    EXPECT_TRUE(getCurveLoopDimensions(*loop, first, second)) << c.name;
    EXPECT_DOUBLE_EQ(first, c.first) << c.name;
    EXPECT_DOUBLE_EQ(second, c.second) << c.name;
  }
}

TEST(LoopMeasuresTest, ALoopWithoutAPlaneHasNoDimensions) {
  VkSmartPtr<VkHvCurveLoop> loop = VkHvCurveLoop::create();
  ASSERT_TRUE(loop->append(*lineNode(VkGePoint3d(0, 0, 0), VkGePoint3d(4, 0, 0))));
  double first = -1, second = -1;
  EXPECT_FALSE(getCurveLoopDimensions(*loop, first, second));
  EXPECT_EQ(first, 0.0);
  EXPECT_EQ(second, 0.0);
}

TEST(LoopMeasuresTest, SignedPolygonAreaAboutTheNormal) {
  const VkGeVector3d up(0, 0, 1);
  const VkArray<VkGePoint3d> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  EXPECT_NEAR(polygonAreaAroundPoint(square, up, square[0]), 1.0, 1e-12);
  VkArray<VkGePoint3d> clockwise = square;
  clockwise.reverse();
  EXPECT_NEAR(polygonAreaAroundPoint(clockwise, up, clockwise[0]), -1.0, 1e-12);
  // An L of area 3 measured from a point outside it, in a plane off the origin.
  const VkArray<VkGePoint3d> ell = {{0, 0, 5}, {2, 0, 5}, {2, 1, 5}, {1, 1, 5}, {1, 2, 5}, {0, 2, 5}};
  EXPECT_NEAR(polygonAreaAroundPoint(ell, up, VkGePoint3d(7, -3, 5)), 3.0, 1e-12);
  EXPECT_EQ(polygonAreaAroundPoint(VkArray<VkGePoint3d>(), up, VkGePoint3d()), 0.0);
}

TEST(SlopeAngleTest, AsinClampsJustBeyondOneAndConvertsToTheAngleUnit) {
  EXPECT_DOUBLE_EQ(clampedAsin(1 + 1e-11), kPi / 2);
  EXPECT_DOUBLE_EQ(clampedAsin(-1 - 1e-11), -kPi / 2);
  EXPECT_DOUBLE_EQ(clampedAsin(0.5), std::asin(0.5));
  GeometryRun run;
  EXPECT_DOUBLE_EQ(slopeAngleFromDirection(VkGeVector3d(0, 0, 1), 3), kPi / 2);
  EXPECT_DOUBLE_EQ(slopeAngleFromDirection(VkGeVector3d(0, 0, -1), 2), 0.0);
  const VkGeVector3d tilted = VkGeVector3d(1, 0, 1).normal();
  EXPECT_NEAR(slopeAngleFromDirection(tilted, 3), kPi / 4, 1e-12);
  // Kind 2 takes the complement: 30 degrees off the plane is 60 from the axis.
  const VkGeVector3d thirty(std::sqrt(3.0) / 2.0, 0, 0.5);
  EXPECT_NEAR(slopeAngleFromDirection(thirty, 3), kPi / 6, 1e-12);
  EXPECT_NEAR(slopeAngleFromDirection(thirty, 2), kPi / 3, 1e-12);
  getUnitRegistry().addUnit(VkHvSpecTypeId::kAngle, {}, 180.0 / kPi, 0.0);
  EXPECT_NEAR(slopeAngleFromDirection(tilted, 1), 45.0, 1e-9);
}

TEST(CurveHelpersTest, LinesAndArcsAreTold) {
  const VkGeLineSeg3d segment(VkGePoint3d(0, 0, 0), VkGePoint3d(1, 0, 0));
  const VkGeLine3d line(VkGePoint3d(0, 0, 0), VkGeVector3d(0, 1, 0));
  const VkGeCircArc3d circle(VkGePoint3d(0, 0, 0), VkGeVector3d(0, 0, 1), 2.0);
  const VkGeEllipArc3d ellipse(VkGePoint3d(), VkGeVector3d(1, 0, 0), VkGeVector3d(0, 1, 0), 3, 1);
  const VkGePolyline3d polyline(VkArray<VkGePoint3d>{VkGePoint3d(0, 0, 0), VkGePoint3d(1, 1, 0)});
  EXPECT_TRUE(isLineOrArcCurve(segment));
  EXPECT_TRUE(isLineOrArcCurve(line));
  EXPECT_TRUE(isLineOrArcCurve(circle));
  EXPECT_TRUE(isLineOrArcCurve(ellipse));
  EXPECT_FALSE(isLineOrArcCurve(polyline));
}

TEST(CurveHelpersTest, StartPointAndDirection) {
  VkGeInterval interval;
  VkGeVector3d direction;
  VkGePoint3d start;
  // A quarter arc from (2, 0) about Z: the tangent is +Y, its X exactly 0.
  const VkGeCircArc3d arc(VkGePoint3d(0, 0, 0), VkGeVector3d(0, 0, 1), VkGeVector3d(1, 0, 0), 2.0, 0.0,
                          kPi / 2);
  getCurveStartPointAndDirection(arc, interval, direction, start);
  EXPECT_TRUE(start.isEqualTo(VkGePoint3d(2, 0, 0)));
  EXPECT_EQ(direction.x, 0.0);
  EXPECT_DOUBLE_EQ(direction.y, 1.0);
  EXPECT_DOUBLE_EQ(interval.upperBound(), kPi / 2);
  // An ellipse gives its major axis.
  const VkGeEllipArc3d ellipse(VkGePoint3d(1, 1, 0), VkGeVector3d(0, 1, 0), VkGeVector3d(-1, 0, 0), 3, 1);
  getCurveStartPointAndDirection(ellipse, interval, direction, start);
  EXPECT_TRUE(direction.isEqualTo(VkGeVector3d(0, 1, 0)));
  EXPECT_TRUE(start.isEqualTo(VkGePoint3d(1, 4, 0)));
  const VkGeLineSeg3d segment(VkGePoint3d(0, 0, 0), VkGePoint3d(0, 0, 5));
  std::unique_ptr<VkGeCurve3d> moved(copyTranslatedCurve(segment, VkGeVector3d(1, 2, 3)));
  VkGePoint3d movedEnd;
  ASSERT_TRUE(moved->hasEndPoint(movedEnd));
  EXPECT_TRUE(movedEnd.isEqualTo(VkGePoint3d(1, 2, 8)));
  EXPECT_TRUE(segment.endPoint().isEqualTo(VkGePoint3d(0, 0, 5)));
}

TEST(ColourFractionsTest, BytesFromHighToLow) {
  double first = 0, second = 0, third = 0;
  colourToRgbFractions(0xAAFF8000u, first, second, third);
  EXPECT_DOUBLE_EQ(first, 1.0);
  EXPECT_DOUBLE_EQ(second, 128 / 255.0);
  EXPECT_DOUBLE_EQ(third, 0.0);
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
