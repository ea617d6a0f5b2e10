// Triangulated and polygonal face sets of solids and poly meshes: points,
// index lists, closedness, colour maps and the transform stack.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ifc/transform_stack.h"
#include "representation/face_colours.h"
#include "representation/face_mesh_request.h"
#include "representation/polygonal_face_sets.h"
#include "representation/tessellation_mesh.h"
#include "representation/triangulated_face_sets.h"
#include "run/export_context.h"
#include "src/geometry/extrusion_shapes.h"
#include "src/geometry/geometry_run.h"
#include "src/representation/tessellation_fixtures.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace VkIfc;

// The box [0, 4] x [0, 4] x [0, 1] with a hole [1, 2] x [1, 2], made by the
// extrusion maker (outline first) and by faces (the top lists the hole first).
VkArray<VkHvGeometryPtr> platesWithHole() {
  // The order of appending fixes the indices used in the faces below: 0 to 3 are the outline at z
  // = 0, 4 to 7 the outline at z = 1, 8 to 11 the hole at z = 0 and 12 to 15 the hole at z = 1.
  VkArray<VkGePoint3d> points;
  for (const double z : {0.0, 1.0}) points.append({{0, 0, z}, {4, 0, z}, {4, 4, z}, {0, 4, z}});
  for (const double z : {0.0, 1.0}) points.append({{1, 1, z}, {2, 1, z}, {2, 2, z}, {1, 2, z}});
  return {extrudedSolid({rectangleLoop(0, 0, 4, 4), rectangleLoop(1, 1, 2, 2)}, {0, 0, 1}, 1.0),
          facetedSolid(points, {{{0, 3, 2, 1}, {8, 9, 10, 11}},
                                {{12, 15, 14, 13}, {4, 5, 6, 7}},
                                {{0, 1, 5, 4}},
                                {{1, 2, 6, 5}},
                                {{2, 3, 7, 6}},
                                {{3, 0, 4, 7}},
                                {{8, 12, 13, 9}},
                                {{9, 13, 14, 10}},
                                {{10, 14, 15, 11}},
                                {{11, 15, 12, 8}}})};
}

// The unit box without its top face: an open shell.
VkHvGeometryPtr openBox() {
  // Points 4 to 7 form the missing top. The four edges between them belong to one side face each,
  // which is what makes the shell open.
  return facetedSolid(
      {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
      {{{0, 3, 2, 1}}, {{0, 1, 5, 4}}, {{1, 2, 6, 5}}, {{2, 3, 7, 6}}, {{3, 0, 4, 7}}});
}

// Each test gets its own run, so instance counts and entity extents start afresh and the length
// scale set by one test does not reach the next.
class TessellatedFaceSetsTest : public ::testing::Test {
 protected:
  GeometryRun m_run{10};
  IfcTestModel& ifc() { return m_run.ifc(); }
  VkDAI::Model* model() { return m_run.model(); }
  VkArray<VkArray<double>> pointsOf(const VkDAIObjectId& set) {
    return m_run.coordList(ifc().ref(set, kCoordinates));
  }
  // The numbers come back as written, counted from 1. Subtract 1 before using them on the result
  // of pointsOf.
  VkArray<int> outerLoopOf(const VkDAIObjectId& face) { return intList(ifc(), face, kCoordIndex); }
};

// Meshes each face separately first, then checks the written set against those meshes. This holds
// as long as the face set meshes with the same detail and walks the faces in the same order.
TEST_F(TessellatedFaceSetsTest, CubeTrianglesIndexOnlyThePointsWrittenForTheirOwnFace) {
  const VkHvGeometryPtr cube = boxSolid({0, 0, 0}, 1, 1, 1);
  // The point range of each face's triangles, in face order.
  VkArray<std::pair<int, int>> ranges;
  VkArray<std::size_t> trianglesPerFace;
  int written = 0;
  for (const VkHvFacePtr& face : cube->getFaces()) {
    GeMesh::VkGeTrMesh mesh;
    ASSERT_EQ(meshFaceAtRunDetail(*cube, face.get(), mesh), eOk);
    // Both ends are inclusive and counted from 1. If the first two faces had four vertices each,
    // their ranges would be 1 to 4 and 5 to 8.
    ranges.append({written + 1, written + static_cast<int>(mesh.vertices().size())});
    trianglesPerFace.append(mesh.triangles().size());
    written += static_cast<int>(mesh.vertices().size());
  }
  std::uint32_t count = 0;
  const VkDAIObjectId set = createBrepTriangulatedFaceSet(model(), {cube, VkGeMatrix3d()}, count);
  ASSERT_FALSE(set.isNull());
  // The total is the plain sum over the faces: corners shared by neighbouring faces are written
  // again for each face, not merged.
  EXPECT_EQ(pointsOf(set).size(), static_cast<std::size_t>(written));
  const VkArray<VkArray<int>> triangles = intLists(ifc(), set, kCoordIndex);
  ASSERT_EQ(triangles.size(), count);
  // Runs on across the faces, so that triangle t of a face is found behind all triangles of the
  // faces before it. At the end it must have used up the whole list.
  std::size_t next = 0;
  for (std::size_t face = 0; face < ranges.size(); ++face) {
    for (std::size_t t = 0; t < trianglesPerFace[face]; ++t, ++next) {
      for (const int index : triangles[next]) {
        EXPECT_GE(index, ranges[face].first);
        EXPECT_LE(index, ranges[face].second);
      }
    }
  }
  EXPECT_EQ(next, triangles.size());
  // This path leaves the attribute unset instead of writing true or false.
  EXPECT_FALSE(ifc().isSet(set, kClosed));
}

// A larger facet is split from its first corner: 0, 1, 3, 2 becomes the triangles 0, 1, 3 and 0,
// 3, 2, written as 1, 2, 4 and 1, 4, 3. The returned count is that of the triangles written, not
// of the facets.
TEST_F(TessellatedFaceSetsTest, PolyMeshFacetsAreWrittenOneBasedAndLargerFacetsAsFans) {
  struct Case {
    const char* name;
    VkArray<VkArray<std::int32_t>> facets;
    VkArray<VkArray<int>> coordIndex;
  };
  const Case cases[] = {
      {"two triangles", {{0, 1, 2}, {2, 1, 3}}, {{1, 2, 3}, {3, 2, 4}}},
      {"one quadrilateral", {{0, 1, 3, 2}}, {{1, 2, 4}, {1, 4, 3}}},
  };
  for (const Case& c : cases) {
    const auto mesh = polyMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, c.facets);
    std::uint32_t count = 0;
    const VkDAIObjectId set = createPolyMeshTriangulatedFaceSet(model(), {mesh, VkGeMatrix3d()}, count);
    ASSERT_FALSE(set.isNull()) << c.name;
    EXPECT_EQ(pointsOf(set).size(), 4u);
    EXPECT_EQ(intLists(ifc(), set, kCoordIndex), c.coordIndex) << c.name;
    EXPECT_EQ(count, c.coordIndex.size());
  }
}

TEST_F(TessellatedFaceSetsTest, TriangulatedPointsGoThroughTheNodeTransformAndTheStackIsLeftAsFound) {
  m_run.setLengthScale(1000.0);
  const auto mesh = polyMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  std::uint32_t count = 0;
  const VkDAIObjectId set = createPolyMeshTriangulatedFaceSet(model(), {mesh, translation(0, 0, 2)}, count);
  EXPECT_TRUE(TransformStack::isEmpty());
  // The second point (1, 0, 0) is first raised by 2 and then scaled by 1000. Scaling before the
  // move would give a height of 2 instead of 2000.
  EXPECT_EQ(pointsOf(set)[1], (VkArray<double>{1000, 0, 2000}));

  // An arbitrary start value other than 0, so that a failing call that resets or raises the count
  // is noticed.
  std::uint32_t unchanged = 7;
  const unsigned before = ifc().instanceCount();
  EXPECT_TRUE(
      createPolyMeshTriangulatedFaceSet(model(), {unreadablePolyMesh(), translation(0, 0, 2)}, unchanged)
          .isNull());
  EXPECT_EQ(unchanged, 7u);
  EXPECT_EQ(ifc().instanceCount(), before);
  // The failing call was given a transform as well, so this shows that the early way out also
  // leaves nothing on the stack.
  EXPECT_TRUE(TransformStack::isEmpty());
}

TEST_F(TessellatedFaceSetsTest, BoxGivesSixQuadrilateralsOverEightPointsClosed) {
  const VkDAIObjectId set = createPlanarFacePolygonalFaceSet(
      model(), {boxSolid({0, 0, 0}, 1, 2, 3), VkGeMatrix3d()}, VkDAIObjectId(), 1.0);
  ASSERT_FALSE(set.isNull());
  EXPECT_EQ(pointsOf(set).size(), 8u);
  const VkArray<VkDAIObjectId> faces = ifc().refs(set, kFaces);
  ASSERT_EQ(faces.size(), 6u);
  // Each corner of the box is a corner of three faces: faces that shared
  // one list of numbers would all name the last face's corners.
  std::map<int, int> facesPerPoint;
  // Six faces of four corners make 24 uses, which spread over eight points give three each.
  for (const VkDAIObjectId& face : faces) {
    EXPECT_EQ(ifc().entityName(face), "IfcIndexedPolygonalFace");
    EXPECT_EQ(outerLoopOf(face).size(), 4u);
    for (const int index : outerLoopOf(face)) ++facesPerPoint[index];
  }
  EXPECT_EQ(facesPerPoint.size(), 8u);
  for (const auto& [index, count] : facesPerPoint) EXPECT_EQ(count, 3) << index;
  // Starts as the opposite of the expected value, so that a read which leaves it alone fails the
  // check. The open shell test starts from true for the same reason.
  bool closed = false;
  ifc().attr(set, kClosed).getValue(closed);
  EXPECT_TRUE(closed);
  // The colour list passed above is null, so no colour map may be written.
  EXPECT_EQ(instancesOf(*ifc().model(), "IfcIndexedColourMap").size(), 0u);
}

// A corner that is two vertices within the merge tolerance is one point,
// however often each vertex is met, named alike by all three faces.
TEST_F(TessellatedFaceSetsTest, VerticesWithinTheMergeToleranceAreOnePoint) {
  const VkDAIObjectId set = createPlanarFacePolygonalFaceSet(
      model(), {splitCornerCubeSolid(), VkGeMatrix3d()}, VkDAIObjectId(), 1.0);
  ASSERT_FALSE(set.isNull());
  const VkArray<VkArray<double>> written = pointsOf(set);
  // The split corner adds a vertex to the solid, yet the written list must have the eight points
  // of a plain cube.
  EXPECT_EQ(written.size(), 8u);
  std::map<int, int> facesPerPoint;
  for (const VkDAIObjectId& face : ifc().refs(set, kFaces)) {
    for (const int index : outerLoopOf(face)) ++facesPerPoint[index];
  }
  // If one face still named the second vertex of the split corner, the three uses of that corner
  // would be divided over two numbers and this check would fail.
  for (const auto& [index, count] : facesPerPoint) EXPECT_EQ(count, 3) << index;
}

// Runs over both plates because they list their loops in different orders. The position of a loop
// in the face must not decide whether it is the outline or the hole.
TEST_F(TessellatedFaceSetsTest, PlateFacesTakeTheOutlineAsOuterLoopWhateverTheLoopOrder) {
  for (const VkHvGeometryPtr& plate : platesWithHole()) {
    const VkDAIObjectId set =
        createPlanarFacePolygonalFaceSet(model(), {plate, VkGeMatrix3d()}, VkDAIObjectId(), 1.0);
    ASSERT_FALSE(set.isNull());
    const VkArray<VkArray<double>> points = pointsOf(set);
    // Eight corners of the outline and eight of the hole, each shared by the faces that meet
    // there.
    EXPECT_EQ(points.size(), 16u);
    int withVoids = 0;
    for (const VkDAIObjectId& face : ifc().refs(set, kFaces)) {
      if (ifc().entityName(face) != "IfcIndexedPolygonalFaceWithVoids") continue;
      ++withVoids;
      for (const int index : outerLoopOf(face)) {
        // Every outline corner has x and y at 0 or 4, while the hole keeps between 1 and 2, so the
        // coordinates alone tell which loop was written as the outer one.
        const VkArray<double>& p = points[index - 1];
        EXPECT_TRUE(p[0] == 0 || p[0] == 4 || p[1] == 0 || p[1] == 4) << p[0] << " " << p[1];
      }
      const VkArray<VkArray<int>> holes = intLists(ifc(), face, kInnerCoordIndices);
      ASSERT_EQ(holes.size(), 1u);
      for (const int index : holes[0]) EXPECT_TRUE(points[index - 1][0] >= 1 && points[index - 1][0] <= 2);
    }
    // The top and the bottom have the hole. The other eight faces are the sides of the plate and
    // of the hole, with one loop each.
    EXPECT_EQ(withVoids, 2);
  }
}

TEST_F(TessellatedFaceSetsTest, CurvedSolidHasNoPlanarFaceSetAndWritesNothing) {
  const unsigned before = ifc().instanceCount();
  const VkHvGeometryPtr cylinder = extrudedSolid({circleLoop({0, 0, 0}, 1.0)}, {0, 0, 1}, 2.0);
  // The cylinder comes with a move, so the checks below also cover a transform that has to be
  // taken off the stack when the solid is refused.
  EXPECT_TRUE(
      createPlanarFacePolygonalFaceSet(model(), {cylinder, translation(1, 0, 0)}, VkDAIObjectId(), 1.0)
          .isNull());
  EXPECT_EQ(ifc().instanceCount(), before);
  EXPECT_TRUE(TransformStack::isEmpty());
}

TEST_F(TessellatedFaceSetsTest, OpenShellIsNotClosedAndTheColourMapCoversEveryFace) {
  // A list of a single colour, so the one index that can refer to it is 1.
  const VkDAIObjectId colours = createColourRgbListFromColor(model(), VkHvCmColor(10, 20, 30));
  const VkDAIObjectId set =
      createPlanarFacePolygonalFaceSet(model(), {openBox(), VkGeMatrix3d()}, colours, 0.5);
  ASSERT_FALSE(set.isNull());
  bool closed = true;
  ifc().attr(set, kClosed).getValue(closed);
  EXPECT_FALSE(closed);
  ASSERT_EQ(instancesOf(*ifc().model(), "IfcIndexedColourMap").size(), 1u);
  const VkDAIObjectId map = ifc().model()->getEntityExtent_("IfcIndexedColourMap")->getInstanceSet()[0];
  EXPECT_EQ(ifc().ref(map, kMappedTo), set);
  // One entry for each of the five faces, all naming the first colour. The indices count from 1,
  // as those of the points do.
  EXPECT_EQ(intList(ifc(), map, kColourIndex), (VkArray<int>{1, 1, 1, 1, 1}));
}

TEST_F(TessellatedFaceSetsTest, PolygonalPointsGoThroughTheNodeTransform) {
  m_run.setLengthScale(10.0);
  const VkDAIObjectId set = createPlanarFacePolygonalFaceSet(
      model(), {boxSolid({0, 0, 0}, 1, 1, 1), translation(5, 0, 0)}, VkDAIObjectId(), 1.0);
  EXPECT_TRUE(TransformStack::isEmpty());
  // The box spans x from 0 to 1; moved by 5 and scaled by 10 it spans 50 to 60. A move left
  // unscaled would give 5 or 15.
  for (const VkArray<double>& p : pointsOf(set)) EXPECT_TRUE(p[0] == 50 || p[0] == 60) << p[0];
}

TEST_F(TessellatedFaceSetsTest, NoFacesWriteNoFaceSet) {
  const unsigned before = ifc().instanceCount();
  const std::vector<double> point{0, 0, 0};
  // A point and the closed flag are given, so the empty list of faces is the sole reason for the
  // null result.
  EXPECT_TRUE(writePolygonalFaceSet(model(), {}, point, true, VkDAIObjectId(), 1.0).isNull());
  EXPECT_EQ(ifc().instanceCount(), before);
}

// Two coplanar triangles sharing an edge merge into one quadrilateral, its
// corners the mesh's vertex numbers plus 1.
TEST_F(TessellatedFaceSetsTest, CoplanarTrianglesOfAMeshBecomeOnePolygon) {
  // The triangles share the diagonal from point 0 to point 2, which must vanish in the merged
  // outline.
  const auto square = polyMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}});
  TessellationMesh mesh = TessellationMesh::fromPolyMeshNode({square, VkGeMatrix3d()});
  const VkArray<VkDAIObjectId> faces = createPolygonalFaces(model(), mesh);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(ifc().entityName(faces[0]), "IfcIndexedPolygonalFace");
  // Sorted because the test leaves open at which corner the polygon starts and which way round it
  // runs.
  VkArray<int> corners = outerLoopOf(faces[0]);
  std::sort(corners.begin(), corners.end());
  EXPECT_EQ(corners, (VkArray<int>{1, 2, 3, 4}));
  EXPECT_EQ(mesh.vertexTable().size(), 4u);
}

// A facet of more than three corners keeps them all: it is one polygon.
TEST_F(TessellatedFaceSetsTest, APentagonFacetKeepsItsFiveCorners) {
  // All five points lie in the plane z = 0, so one planar polygon can hold the facet.
  const auto pentagon = polyMesh({{0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {1, 2, 0}, {-1, 1, 0}}, {{0, 1, 2, 3, 4}});
  TessellationMesh mesh = TessellationMesh::fromPolyMeshNode({pentagon, VkGeMatrix3d()});
  const VkArray<VkDAIObjectId> faces = createPolygonalFaces(model(), mesh);
  ASSERT_EQ(faces.size(), 1u);
  VkArray<int> corners = outerLoopOf(faces[0]);
  std::sort(corners.begin(), corners.end());
  EXPECT_EQ(corners, (VkArray<int>{1, 2, 3, 4, 5}));
}

// Faces are meshed with the custom parameters at LevelOfDetail 5 and with the
// deflection of the level otherwise.
TEST(FaceMeshDetailTest, TheRunsLevelOfDetailChoosesHowFacesAreMeshed) {
  const VkHvGeometryPtr cylinder = extrudedSolid({circleLoop({0, 0, 0}, 5.0)}, {0, 0, 1}, 2.0);
  const VkHvFacePtr side = cylinder->getFaces()[2];
  struct Case {
    int levelOfDetail;
    double deflection;  // 0: the custom parameters
  };
  VkArray<std::size_t> counts;
  for (const Case& c : {Case{0, 0.4}, Case{1, 0.1}, Case{3, 0.3}, Case{5, 0.0}}) {
    // The run has to exist before the meshing call, which is handed no level: it finds the level
    // through the state that the run sets up. The custom settings below are read from the current
    // context in the same way.
    GeometryRun run(10, c.levelOfDetail);
    GeMesh::VkGeTrMesh asked, expected;
    ASSERT_EQ(meshFaceAtRunDetail(*cylinder, side.get(), asked), eOk);
    if (c.deflection > 0) {
      ASSERT_EQ(cylinder->getFaceMesh(side.get(), c.deflection, expected), eOk);
    } else {
      ASSERT_EQ(cylinder->getFaceMesh(side.get(), exportContext()->getCustomDetailSettings(), expected), eOk);
    }
    EXPECT_EQ(asked.triangles().size(), expected.triangles().size()) << c.levelOfDetail;
    EXPECT_EQ(asked.vertices().size(), expected.vertices().size()) << c.levelOfDetail;
    counts.append(asked.triangles().size());
  }
  // Compares level 0, at deflection 0.4, with level 1, at 0.1. Were their triangle counts equal,
  // the checks in the loop could pass with the wrong deflection.
  EXPECT_NE(counts[0], counts[1]) << "the fixture tells the deflections apart";
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
