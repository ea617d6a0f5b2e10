// Poly-mesh points and facets of every storage variant, extents of placed
// geometry, face meshes and poly meshes, and curve loops as 2D polylines.

#include <gtest/gtest.h>

#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "geometry/curve_loop_polyline.h"
#include "geometry/geometry_extents.h"
#include "geometry/poly_mesh_points.h"
#include "kernel/vk_rx_object_impl.h"
#include "src/geometry/geometry_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace VkIfc;

// Builds a mesh over one topology variant. The raw new leaves this function holding a reference of
// its own, which release() gives up only after createObject has attached the topology to the mesh;
// releasing it earlier would hand the mesh a dead object.
template <class Topology, class Index>
VkSmartPtr<VkHvGPolyMesh> meshOf(const VkArray<VkGePoint3d>& points, const VkArray<VkArray<Index>>& facets) {
  auto* topology = new VkRxObjectImpl<Topology>();
  topology->setPoints(points);
  topology->setFacets(facets);
  auto mesh = VkRxObjectImpl<VkHvGPolyMesh>::createObject(topology, VkHvObjectId());
  topology->release();
  return mesh;
}

// The same facets are stored with 16-bit and with 32-bit indices. 65535 is the largest 16-bit
// value and would come out as -1 if it were read as signed. It names none of the four points, so
// the reader has to pass indices on as stored, without checking them against the point count.
TEST(PolyMeshPointsTest, EveryVariantGivesTheSamePointsAndWidenedFacets) {
  const VkArray<VkGePoint3d> points = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 1.5}};
  const VkArray<VkArray<std::uint16_t>> narrow = {{0, 1, 2}, {0, 2, 3, 65535}};
  const VkArray<VkArray<std::int32_t>> wide = {{0, 1, 2}, {0, 2, 3, 65535}};
  const VkSmartPtr<VkHvGPolyMesh> meshes[] = {
      meshOf<VkHvFacetedTopology0>(points, narrow), meshOf<VkHvFacetedTopology1>(points, wide),
      meshOf<VkHvFacetedTopology2>(points, narrow), meshOf<VkHvFacetedTopology3>(points, wide),
      meshOf<VkHvFacetedTopology4>(points, narrow), meshOf<VkHvFacetedTopology5>(points, wide)};
  for (const auto& mesh : meshes) {
    VkArray<VkGePoint3d> read;
    MeshFacets facets;
    ASSERT_TRUE(getPolyMeshPointsAndFacets(*mesh, read, facets));
    // The sizes are asserted before the elements are read, because indexing a short array below
    // would end the whole run instead of failing this one test.
    ASSERT_EQ(read.size(), 4u);
    for (unsigned i = 0; i < 4; ++i) EXPECT_TRUE(read[i].isEqualTo(points[i], VkGeTol(1e-6, 1e-6)));
    ASSERT_EQ(facets.size(), 2u);
    EXPECT_EQ(facets[1][3], 65535) << "a 16-bit index is widened without sign";
    EXPECT_EQ(facets[0][2], 2);
  }
}

// Both outputs are filled beforehand, so the test tells apart a reader that clears them on failure
// from one that merely leaves them alone.
TEST(PolyMeshPointsTest, AnUnknownTopologyEmptiesTheOutputs) {
  const auto mesh = VkRxObjectImpl<VkHvGPolyMesh>::createObject(nullptr, VkHvObjectId());
  VkArray<VkGePoint3d> points = {{1, 1, 1}};
  MeshFacets facets = {{0, 0, 0}};
  EXPECT_FALSE(getPolyMeshPointsAndFacets(*mesh, points, facets));
  EXPECT_TRUE(points.isEmpty());
  EXPECT_TRUE(facets.isEmpty());
  // With no point to add, the box stays in its empty state, whose minimum is 1e20. Its corners
  // mean nothing until isValidExtents() has been asked.
  const VkGeExtents3d box = getPolyMeshExtents(*mesh);
  EXPECT_FALSE(box.isValidExtents());
  EXPECT_DOUBLE_EQ(box.minPoint().x, 1e20);
}

// The solid moved by 10 in x spans (10, 0, 0) to (11, 2, 3), and the grouped one moved by 5 in z
// spans (-1, -1, 4) to (0, 0, 5). Together they give (-1, -1, 0) to (11, 2, 5).
TEST(GeometryExtentsTest, PlacedGroupsAndSolidsCountMeshesAndCurvesDoNot) {
  GeometryRun run;
  const auto solid = boxSolid(VkGePoint3d(0, 0, 0), 1, 2, 3);
  const auto inner = boxSolid(VkGePoint3d(-1, -1, -1), 1, 1, 1);
  const auto mesh = VkHvGPolyMesh::create({{100, 100, 100}, {101, 100, 100}, {100, 101, 100}}, {{0, 1, 2}});
  const VkArray<PlacedNode> onlyOthers = {
      {VkSmartPtr<VkHvGNode>(mesh), VkGeMatrix3d()},
      {VkSmartPtr<VkHvGNode>(lineNode({0, 0, 0}, {9, 9, 9})), VkGeMatrix3d()}};
  EXPECT_FALSE(getGeometryItemsExtents(onlyOthers).isValidExtents());
  EXPECT_FALSE(getGeometryItemsExtents({}).isValidExtents());
  // The mesh and the line stay in the list beside the solids. Were the mesh counted, the maximum
  // would reach x = 101 instead of 11.
  VkArray<PlacedNode> items = onlyOthers;
  items.append({VkSmartPtr<VkHvGNode>(solid), translation(10, 0, 0)});
  items.append({VkSmartPtr<VkHvGNode>(group({inner.get()})), translation(0, 0, 5)});
  const VkGeExtents3d box = getGeometryItemsExtents(items);
  EXPECT_TRUE(box.minPoint().isEqualTo(VkGePoint3d(-1, -1, 0)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(VkGePoint3d(11, 2, 5)));
}

// A box is its origin plus its three sizes, so (1, 2, 3) with 4, 5, 6 ends at (5, 7, 9). A null
// solid gives an invalid box rather than a failure.
TEST(GeometryExtentsTest, FaceMeshesOfASolidAndPointsOfAMesh) {
  const auto solid = boxSolid(VkGePoint3d(1, 2, 3), 4, 5, 6);
  const VkGeExtents3d meshed = getBrepMeshExtents(solid);
  EXPECT_TRUE(meshed.minPoint().isEqualTo(VkGePoint3d(1, 2, 3)));
  EXPECT_TRUE(meshed.maxPoint().isEqualTo(VkGePoint3d(5, 7, 9)));
  EXPECT_FALSE(getBrepMeshExtents(nullptr).isValidExtents());
  // The corners of the box are no points of the mesh: the lowest y comes from the second point,
  // the highest y and z from the third.
  const auto mesh = VkHvGPolyMesh::create({{0, 0, 0}, {1, -2, 0}, {0, 1, 7}}, {{0, 1, 2}});
  const VkGeExtents3d points = getPolyMeshExtents(*mesh);
  EXPECT_TRUE(points.minPoint().isEqualTo(VkGePoint3d(0, -2, 0)));
  EXPECT_TRUE(points.maxPoint().isEqualTo(VkGePoint3d(1, 1, 7)));
}

// A refused append fails the test but does not stop it, and the loop is returned all the same.
VkSmartPtr<VkHvCurveLoop> loopOf(std::initializer_list<VkGeCurve3d*> curves) {
  auto loop = VkHvCurveLoop::create();
  for (VkGeCurve3d* curve : curves) EXPECT_TRUE(loop->append(*VkHvGCurve::create(curve)));
  return loop;
}

TEST(CurveLoopPolylineTest, AClosedLoopEndsOnItsFirstPointInstance) {
  GeometryRun run(8);
  run.setLengthScale(2.0);
  const auto loop =
      loopOf({new VkGeLineSeg3d({0, 0, 5}, {3, 0, 5}), new VkGeLineSeg3d({3, 0, 5}, {3, 2, 5}),
              new VkGeLineSeg3d({3, 2, 5}, {0, 2, 5}), new VkGeLineSeg3d({0, 2, 5}, {0, 0, 5})});
  // The loop lies at z = 5 and so does the plane, which leaves the plane coordinates equal to the
  // loop's x and y. The length scale then doubles them, taking the corner (3, 2) to (6, 4).
  const VkGeMatrix3d plane = translation(0, 0, 5);
  const VkDAIObjectId polyline =
      createIfcPolylineFromCurveLoop(run.model(), *loop, plane, VkGeVector3d(0, 0, 1));
  const VkArray<VkDAIObjectId> points = run.ifc().refs(polyline, kPoints);
  ASSERT_EQ(points.size(), 5u);
  // These are entity ids, not coordinates: a second point with the same coordinates as the first
  // would not pass.
  EXPECT_EQ(points.first(), points.last());
  const double expected[4][2] = {{0, 0}, {6, 0}, {6, 4}, {0, 4}};
  for (unsigned i = 0; i < 4; ++i) {
    const VkArray<double> xy = run.coordinates(points[i]);
    ASSERT_EQ(xy.size(), 2u);
    EXPECT_DOUBLE_EQ(xy[0], expected[i][0]);
    EXPECT_DOUBLE_EQ(xy[1], expected[i][1]);
  }
}

TEST(CurveLoopPolylineTest, AnOpenArcKeepsEverySampleAndDoesNotCloseAndNothingInTheReferenceView) {
  GeometryRun run(8);
  // The arc runs from 0 to 3 radians, a little short of a half circle, so its ends lie apart. More
  // than two points show that it was sampled and not replaced by its chord.
  const auto loop = loopOf(
      {new VkGeCircArc3d(VkGePoint3d(0, 0, 0), VkGeVector3d(0, 0, 1), VkGeVector3d(1, 0, 0), 1.0, 0, 3)});
  const VkDAIObjectId polyline =
      createIfcPolylineFromCurveLoop(run.model(), *loop, VkGeMatrix3d(), VkGeVector3d(0, 0, 1));
  const VkArray<VkDAIObjectId> points = run.ifc().refs(polyline, kPoints);
  ASSERT_GT(points.size(), 2u);
  EXPECT_NE(points.first(), points.last());
  GeometryRun reference(9);
  EXPECT_FALSE(createIfcPolylineFromCurveLoop(reference.model(), *loop, VkGeMatrix3d(), VkGeVector3d(0, 0, 1))
                   .isValid());
  // Two distinct points are enough for a line, so the refusal comes from the run's setting and not
  // from the input.
  EXPECT_FALSE(createIfcPolyline2D(reference.model(), false, {{0, 0}, {1, 1}}).isValid());
}

TEST(CurveLoopPolylineTest, ACurveOfOneSampleKeepsItAndAnInPlaneDirectionLeavesXY) {
  GeometryRun run(8);
  // The list already ends on (4, 4), where the line starts. Of the line's two samples only (7, 5)
  // is added, which makes 1 + 2 - 1 = 2 points.
  VkArray<VkGePoint2d> points = {{4, 4}};
  // A direction in the plane of the identity: the samples' own x and y.
  ASSERT_TRUE(
      appendCurvePoints2D(*lineNode({4, 4, 9}, {7, 5, 9}), VkGeMatrix3d(), VkGeVector3d(1, 0, 0), points));
  ASSERT_EQ(points.size(), 2u) << "the repeated first sample of a later curve is dropped";
  EXPECT_DOUBLE_EQ(points[1].x, 7.0);
  EXPECT_DOUBLE_EQ(points[1].y, 5.0);
  // A single point gives an invalid id, not a polyline of one point.
  EXPECT_FALSE(createIfcPolyline2D(run.model(), true, {{0, 0}}).isValid());
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
