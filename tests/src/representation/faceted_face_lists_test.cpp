// Solids and poly meshes as lists of IfcFace over shared IfcCartesianPoints,
// and the closed-mesh test of a poly mesh.

#include <gtest/gtest.h>

#include "ifc/transform_stack.h"
#include "kernel/vk_error.h"
#include "representation/face_mesh_request.h"
#include "representation/faceted_face_lists.h"
#include "representation/polygonal_face_sets.h"
#include "src/geometry/extrusion_shapes.h"
#include "src/geometry/geometry_run.h"
#include "src/representation/tessellation_fixtures.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace VkIfc;

PlacedNode placed(VkHvGNode* node, const VkGeMatrix3d& transform = VkGeMatrix3d()) {
  return {VkSmartPtr<VkHvGNode>(node), transform};
}

PlacedSolid placedSolid(const VkHvGeometryPtr& solid) {
  return {solid, VkGeMatrix3d()};
}

// The solid of a 4 x 4 x 1 plate with the hole [1, 2] x [1, 2] whose top face
// lists the hole's loop before the plate's outline.
VkHvGeometryPtr plateWithHoleListedFirst() {
  // The points come in fours: 0-3 the outline at z = 0, 4-7 the outline at z = 1, 8-11 the hole at
  // z = 0 and 12-15 the hole at z = 1.
  VkArray<VkGePoint3d> points;
  for (const double z : {0.0, 1.0}) points.append({{0, 0, z}, {4, 0, z}, {4, 4, z}, {0, 4, z}});
  for (const double z : {0.0, 1.0}) points.append({{1, 1, z}, {2, 1, z}, {2, 2, z}, {1, 2, z}});
  // Bottom, top, four outer walls and four hole walls make ten faces. In the top face {12, 15, 14,
  // 13} is the hole and {4, 5, 6, 7} the outline, running the other way round; the bottom face
  // lists its outline first, so one solid holds both orders.
  return facetedSolid(points, {{{0, 3, 2, 1}, {8, 9, 10, 11}},
                               {{12, 15, 14, 13}, {4, 5, 6, 7}},
                               {{0, 1, 5, 4}},
                               {{1, 2, 6, 5}},
                               {{2, 3, 7, 6}},
                               {{3, 0, 4, 7}},
                               {{8, 12, 13, 9}},
                               {{9, 13, 14, 10}},
                               {{10, 14, 15, 11}},
                               {{11, 15, 12, 8}}});
}

// True when the face's first loop runs around the hole [1, 2] x [1, 2].
bool listsTheHoleFirst(const VkHvFace& face) {
  // One corner is enough to tell the loops apart: the outline's corners have only the coordinates
  // 0 and 4, which lie outside [1, 2].
  const VkSmartPtr<VkHvGEdge> edge(face.getFirstLoop()->getNext().get());
  const VkGePoint3d start = edge->getFirstAndLastEdgeGePnt(false);
  return start.x >= 1 && start.x <= 2 && start.y >= 1 && start.y <= 2;
}

// Each test gets a new run and so an empty model, which is why the tests can count instances and
// expect an empty transform stack.
class FacetedFaceListsTest : public ::testing::Test {
 protected:
  GeometryRun m_run{8};
  IfcTestModel& ifc() { return m_run.ifc(); }
  VkDAI::Model* model() { return m_run.model(); }
};

// Also a corner that is two vertices within the merge tolerance is one
// point, however often each vertex is met.
TEST_F(FacetedFaceListsTest, CubeGivesSixQuadrilateralFacesOverEightSharedPoints) {
  for (const VkHvGeometryPtr& cube : {boxSolid({0, 0, 0}, 1, 2, 3), splitCornerCubeSolid()}) {
    FaceLists lists;
    ASSERT_TRUE(meshBrepFaces(model(), lists, placed(cube.get())));
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].size(), 6u);
    for (const VkDAIObjectId& face : lists[0]) {
      const VkArray<FaceBound> bounds = faceBounds(ifc(), face);
      ASSERT_EQ(bounds.size(), 1u);
      EXPECT_EQ(bounds[0].entity, "IfcFaceOuterBound");
      EXPECT_EQ(bounds[0].points.size(), 4u);
      bool orientation = false;
      EXPECT_TRUE(ifc().attr(ifc().refs(face, kBounds)[0], kOrientation).getValue(orientation));
      EXPECT_TRUE(orientation);
    }
    // Six faces of four corners meet 24 corners, yet only 8 point instances may exist: the faces
    // have to name the same points, not equal copies.
    EXPECT_EQ(distinctPoints(ifc(), lists[0]).size(), 8u);
  }
}

TEST_F(FacetedFaceListsTest, CurvedSolidGivesOneTriangleFacePerMeshTriangle) {
  const VkHvGeometryPtr cylinder = extrudedSolid({circleLoop({0, 0, 0}, 1.0)}, {0, 0, 1}, 2.0);
  std::size_t triangles = 0;
  for (const VkHvFacePtr& face : cylinder->getFaces()) {
    GeMesh::VkGeTrMesh mesh;
    // The expected number is found by meshing each face on its own at the run's level of detail,
    // since a fixed number would break with any change of that detail.
    ASSERT_EQ(meshFaceAtRunDetail(*cylinder, face.get(), mesh), eOk);
    triangles += mesh.triangles().size();
  }
  const unsigned before = ifc().instanceCount();
  FaceLists planar;
  // The cylinder also has two flat ends, which could be written before the curved side is met. The
  // unchanged instance count shows that the faces are checked first, so a caller can fall back on
  // meshing without leaving stray entities.
  EXPECT_FALSE(createPlanarFaceLoops(model(), placedSolid(cylinder), planar));
  EXPECT_TRUE(planar.isEmpty());
  EXPECT_EQ(ifc().instanceCount(), before) << "a non-planar face is found before anything is written";

  FaceLists lists;
  ASSERT_TRUE(meshBrepFaces(model(), lists, placed(cylinder.get())));
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].size(), triangles);
  // Even the flat ends come out as triangles: once a solid is meshed, no face keeps its own loop.
  for (const VkDAIObjectId& face : lists[0]) EXPECT_EQ(faceBounds(ifc(), face)[0].points.size(), 3u);
}

// A face whose loop runs into it and back along one edge: walking the loop
// from edge to edge, the slit's second use leads to its first again, and the
// walk once ran round the slit until memory ran out.
TEST_F(FacetedFaceListsTest, BothFaceWritersFinishOnAFaceWithASlit) {
  // The loop goes 0, 1, 2, then into the face to 4, back to 2 and on to 3, so the edge between 2
  // and 4 is used twice, once in each direction.
  const VkHvGeometryPtr slit =
      facetedSolid({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {1, 1, 0}}, {{{0, 1, 2, 4, 2, 3}}});
  FaceLists lists;
  ASSERT_TRUE(createPlanarFaceLoops(model(), placedSolid(slit), lists));
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].size(), 1u);
  EXPECT_FALSE(createPlanarFacePolygonalFaceSet(model(), placedSolid(slit), VkDAIObjectId(), 1.0).isNull());
  // Both writers work under the node's transform; an empty stack shows that each took its own off
  // again.
  EXPECT_TRUE(TransformStack::isEmpty());
}

// The outer bound is the loop that lies inside no other, wherever the face
// lists it; the hole becomes an inner bound.
TEST_F(FacetedFaceListsTest, PlateFacesBoundTheirOutlineOutsideAndTheHoleInside) {
  const VkHvGeometryPtr solids[] = {
      extrudedSolid({rectangleLoop(0, 0, 4, 4), rectangleLoop(1, 1, 2, 2)}, {0, 0, 1}, 1.0),
      plateWithHoleListedFirst()};
  const VkArray<VkHvFacePtr> faces = solids[1]->getFaces();
  // The case depends on the order of the loops, so it is checked before the faces are written: if
  // the solid reordered them, the test would pass without testing anything.
  ASSERT_TRUE(listsTheHoleFirst(*faces[1])) << "the fixture lists the hole of the top face first";
  for (const VkHvGeometryPtr& solid : solids) {
    FaceLists lists;
    ASSERT_TRUE(createPlanarFaceLoops(model(), placedSolid(solid), lists));
    ASSERT_EQ(lists.size(), 1u);
    // Two faces with the hole, four outer walls and four walls of the hole.
    ASSERT_EQ(lists[0].size(), 10u);
    int facesWithHole = 0;
    for (const VkDAIObjectId& face : lists[0]) {
      const VkArray<FaceBound> bounds = faceBounds(ifc(), face);
      // A wall has one loop and nothing to sort; only the top and the bottom go on to the checks
      // below.
      if (bounds.size() == 1) continue;
      ++facesWithHole;
      ASSERT_EQ(bounds.size(), 2u);
      for (const FaceBound& bound : bounds) {
        const bool outer = bound.entity == "IfcFaceOuterBound";
        EXPECT_TRUE(outer || bound.entity == "IfcFaceBound");
        for (const VkDAIObjectId& point : bound.points) {
          const VkArray<double> xyz = m_run.coordinates(point);
          // Outline corners have x and y of 0 or 4, hole corners of 1 or 2, so one coordinate
          // decides. The comparison may be exact because the run has no length scale and the node
          // no transform.
          const bool onOutline = xyz[0] == 0 || xyz[0] == 4 || xyz[1] == 0 || xyz[1] == 4;
          EXPECT_EQ(onOutline, outer);
        }
      }
    }
    EXPECT_EQ(facesWithHole, 2);
  }
}

// Two triangles of a mesh, the second's corners moved by an offset from the
// first's: within the merge tolerance on every axis they share the points.
TEST_F(FacetedFaceListsTest, VerticesWithinTheMergeToleranceShareOnePoint) {
  struct Case {
    VkGeVector3d offset;
    std::size_t points;
  };
  // Six vertices with two pairs shared give 4 points, with none shared 6. The first offset is
  // about 0.00087 long but 0.0005 on each axis and still merges, while 0.0006 along one axis does
  // not: the axes are compared one by one, not the distance.
  const Case cases[] = {{{0.0005, 0.0005, 0.0005}, 4}, {{0.0006, 0, 0}, 6}, {{0, 0, -0.0006}, 6}};
  for (const Case& c : cases) {
    const VkGePoint3d a(1, 0, 0), b(0, 1, 0);
    // Vertices 3 and 5 are the moved copies of 1 and 2; vertices 0 and 4 are far from the others
    // and stay points of their own.
    const auto mesh =
        polyMesh({{0, 0, 0}, a, b, a + c.offset, {1, 1, 0}, b + c.offset}, {{0, 1, 2}, {3, 4, 5}});
    const FaceLists lists = createFaceSets(model(), placed(mesh.get()));
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(distinctPoints(ifc(), lists[0]).size(), c.points) << c.offset.x << " " << c.offset.z;
  }
}

TEST_F(FacetedFaceListsTest, TriangleWithinTheToleranceStillGivesAFaceRepeatingItsPoint) {
  // The corners are 0.0001 apart, so all three merge into the first point. The face is kept with
  // that point three times, so the number of faces still equals the number of facets.
  const auto mesh = polyMesh({{0, 0, 0}, {0.0001, 0, 0}, {0, 0.0001, 0}}, {{0, 1, 2}});
  const FaceLists lists = createFaceSets(model(), placed(mesh.get()));
  ASSERT_EQ(lists.size(), 1u);
  ASSERT_EQ(lists[0].size(), 1u);
  const VkArray<VkDAIObjectId> loop = faceBounds(ifc(), lists[0][0])[0].points;
  ASSERT_EQ(loop.size(), 3u);
  EXPECT_EQ(loop[0], loop[1]);
  EXPECT_EQ(loop[1], loop[2]);
}

TEST_F(FacetedFaceListsTest, PointsGoThroughTheNodeTransformAndTheLengthUnitAndTheStackIsRestored) {
  m_run.setLengthScale(1000.0);
  // This transform belongs to the caller: the writer has to apply it to the points and leave it on
  // the stack.
  TransformStack::push(translation(0, 0, 5));
  const auto mesh = polyMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  const FaceLists lists = createFaceSets(model(), placed(mesh.get(), translation(10, 0, 0)));
  // Checked before the pop, so that a writer that took off too much or too little shows up here.
  EXPECT_TRUE(TransformStack::product().isEqualTo(translation(0, 0, 5)));
  TransformStack::pop();
  ASSERT_EQ(lists.size(), 1u);
  const VkArray<VkDAIObjectId> loop = faceBounds(ifc(), lists[0][0])[0].points;
  ASSERT_EQ(loop.size(), 3u);
  // The corner (1, 0, 0) moves by 10 along x through the node and by 5 along z through the stack
  // to (11, 0, 5), and the scale of 1000 then makes it (11000, 0, 5000). The translations are
  // scaled too, so the unit comes last.
  EXPECT_EQ(m_run.coordinates(loop[1]), (VkArray<double>{11000, 0, 5000}));
}

// A group's solids are listed before its meshes, each in walk order.
TEST_F(FacetedFaceListsTest, GeometryGroupGivesOneListPerSolidAndPerPolyMesh) {
  const auto first = polyMesh(tetrahedronPoints(), tetrahedronFacets());
  const auto second = polyMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  // The box stands between the two meshes, so plain walk order would give 4, 6, 1 faces; the
  // expected 6, 4, 1 shows the solid moved to the front and the meshes in their own order.
  const auto root = group({first.get(), boxSolid({5, 5, 5}, 1, 1, 1).get(), second.get()});
  const FaceLists lists = createFaceSets(model(), placed(root.get()));
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[0].size(), 6u);
  EXPECT_EQ(lists[1].size(), 4u);
  EXPECT_EQ(lists[2].size(), 1u);
}

TEST_F(FacetedFaceListsTest, NodesThatAreNoSolidGiveNoFaces) {
  FaceLists lists;
  const auto mesh = polyMesh(tetrahedronPoints(), tetrahedronFacets());
  // False together with an untouched list tells the caller to try another writer; writeBodies in
  // the schema test relies on the same answer.
  EXPECT_FALSE(meshBrepFaces(model(), lists, placed(mesh.get())));
  EXPECT_TRUE(lists.isEmpty());
  const auto curve = lineNode({0, 0, 0}, {1, 0, 0});
  EXPECT_TRUE(createFaceSets(model(), placed(curve.get())).isEmpty());
  // A mesh that cannot be read counts as one without faces, unlike the bad facets of the next
  // test, which raise errors.
  EXPECT_TRUE(createFaceSets(model(), placed(unreadablePolyMesh().get())).isEmpty());
}

// The bad facet comes after good ones: the mesh fails before any of its
// faces is written, so the failed element leaves no faces behind.
TEST_F(FacetedFaceListsTest, BadFacetsRaiseTheirErrorsAndLeaveNothingWritten) {
  const unsigned before = ifc().instanceCount();
  // The tetrahedron has the vertices 0 to 3, so the 4 in the last facet lies one past the end.
  const auto outside = polyMesh(tetrahedronPoints(), {{0, 2, 1}, {0, 1, 3}, {0, 1, 4}});
  EXPECT_THROW(createFaceSets(model(), placed(outside.get())), VkError_InvalidIndex);
  // A facet needs three corners; the last one has two.
  const auto twoPoints = polyMesh(tetrahedronPoints(), {{0, 2, 1}, {0, 1, 3}, {0, 1}});
  EXPECT_THROW(createFaceSets(model(), placed(twoPoints.get())), VkError);
  EXPECT_EQ(ifc().instanceCount(), before);
  // The errors leave by exception, so the transform has to come off the stack during unwinding
  // too, or the next element would be written displaced.
  EXPECT_TRUE(TransformStack::isEmpty());
}

TEST(PolyMeshClosedTest, ClosedOnlyWhenEveryDirectedEdgeMeetsItsReverse) {
  VkArray<VkArray<std::int32_t>> flipped = tetrahedronFacets();
  // Reversing a facet turns its edges round, so each runs the same way as its neighbour's and
  // meets no reverse.
  flipped[2] = {1, 3, 2};
  VkArray<VkArray<std::int32_t>> missing = tetrahedronFacets();
  missing.removeLast();
  VkArray<VkArray<std::int32_t>> flippedQuad = cubeQuadFacets();
  flippedQuad[3] = {1, 5, 6, 2};
  VkArray<VkArray<std::int32_t>> twice = tetrahedronFacets();
  // With a facet listed twice each directed edge still has a reverse somewhere, but three of them
  // occur two times against one. The test thus needs the edges matched in number, not merely
  // present.
  twice.append(twice[0]);
  struct Case {
    const char* name;
    VkSmartPtr<VkHvGPolyMesh> mesh;
    bool closed;
  };
  const Case cases[] = {
      {"tetrahedron", polyMesh(tetrahedronPoints(), tetrahedronFacets()), true},
      {"one triangle flipped", polyMesh(tetrahedronPoints(), flipped), false},
      {"one triangle removed", polyMesh(tetrahedronPoints(), missing), false},
      {"one triangle twice", polyMesh(tetrahedronPoints(), twice), false},
      {"cube of quadrilaterals", polyMesh(cubePoints(), cubeQuadFacets()), true},
      {"cube with one quadrilateral flipped", polyMesh(cubePoints(), flippedQuad), false},
      {"unreadable", unreadablePolyMesh(), false},
      {"null", VkSmartPtr<VkHvGPolyMesh>(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(isPolyMeshClosed(c.mesh.get()), c.closed) << c.name;
  // A mesh that is null or unreadable is answered with false, but a facet of two corners is an
  // error and throws, so callers must be ready for both.
  const auto shortFacet = polyMesh(tetrahedronPoints(), {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3}});
  EXPECT_THROW(isPolyMeshClosed(shortFacet.get()), VkError_InvalidIndex);
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
