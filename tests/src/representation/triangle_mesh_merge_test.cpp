// The merging of coplanar triangles into polygons with holes, its grouping by
// normal, its fallback when the Euler characteristic changes, and the plain
// mode that keeps every triangle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "br/vk_br_make.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "hv/vk_hv_gpoly_mesh.h"
#include "kernel/vk_rx_object_impl.h"
#include "representation/mesh_euler_characteristic.h"
#include "representation/triangle_mesh_merge.h"
#include "src/geometry/geometry_run.h"
#include "src/representation/mesh_test_shapes.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// The loop read from its smallest key on, so loops compare whatever vertex
// the merge started them at.
VertexLoop fromSmallest(const VertexLoop& loop) {
  // Only the starting point moves, never the direction: 2, 3, 0, 1 becomes 0, 1, 2, 3, but 3, 2,
  // 1, 0 becomes 0, 3, 2, 1, so a loop that runs the wrong way still fails the comparison. An
  // empty loop stays empty.
  const auto smallest = std::min_element(loop.begin(), loop.end());
  std::vector<std::int32_t> turned(smallest, loop.end());
  turned.insert(turned.end(), loop.begin(), smallest);
  return VertexLoop(turned);
}

// Every output polygon has a record and loops of three or more positions in
// the vertex table.
void expectSoundOutput(const TessellationMesh& mesh) {
  for (const std::int32_t key : mesh.outputKeyList())
    EXPECT_TRUE(mesh.polygonTable().count(key)) << "output key " << key << " has no record";
  EXPECT_TRUE(loopsArePositions(mesh));
  // The list gives the order and the set the membership; equal sizes show that no key was listed
  // twice.
  EXPECT_EQ(mesh.outputKeyList().size(), mesh.outputKeySet().size());
}

TEST(TriangleMergeTest, AnEmptyMeshMergesToNothing) {
  TessellationMesh mesh = meshOf({}, {});
  // Having nothing to merge counts as success, so the caller does not fall back to plain mode.
  EXPECT_TRUE(processTriangleMesh(mesh, true));
  EXPECT_EQ(mesh.polygonCount(), 0);
}

TEST(TriangleMergeTest, ASquareSplitAlongItsDiagonalBecomesOneQuadrilateral) {
  TessellationMesh mesh = splitSquare();
  ASSERT_TRUE(processTriangleMesh(mesh, true));
  ASSERT_EQ(mesh.polygonCount(), 1);
  // The two triangles have keys 0 and 1, so the merged polygon gets 2. Since the seed's record
  // stays in the polygon table without being output, the result has to be read through the output
  // keys, not by walking the table.
  EXPECT_EQ(mesh.outputKeyList(), (VkArray<std::int32_t>{2})) << "the merged polygon takes a new key";
  EXPECT_EQ(fromSmallest(mesh.outerLoop(0)), (VertexLoop{0, 1, 2, 3}));
  EXPECT_TRUE(mesh.holeLoops(0).isEmpty());
  EXPECT_TRUE(mesh.polygonTable().count(0)) << "the seed's record stays";
  EXPECT_FALSE(mesh.polygonTable().count(1)) << "the neighbour's record is erased";
  EXPECT_NEAR(mesh.polygonTable().at(2).normal().z, 1.0, 1e-12);
  expectSoundOutput(mesh);
}

TEST(TriangleMergeTest, ASquareAnnulusBecomesOnePolygonWithAHole) {
  TessellationMesh mesh = squareAnnulus();
  ASSERT_TRUE(processTriangleMesh(mesh, true));
  ASSERT_EQ(mesh.polygonCount(), 1);
  // Both loops have four vertices, so counting vertices could not tell them apart; the outer loop
  // is chosen by its length.
  EXPECT_EQ(fromSmallest(mesh.outerLoop(0)), (VertexLoop{0, 1, 2, 3})) << "the longer loop is the outer one";
  ASSERT_EQ(mesh.holeLoops(0).size(), 1u);
  EXPECT_EQ(fromSmallest(mesh.holeLoops(0)[0]), (VertexLoop{4, 7, 6, 5})) << "the hole runs the other way";
  // The eight triangles have 8 vertices and 16 edges, and 8 - 16 + 8 = 0. The merged polygon has
  // to give the same value, with its hole taken into account, or the merge would be rejected.
  EXPECT_EQ(computeEulerCharacteristic(mesh), 0);
  EXPECT_EQ(mesh.vertexTable().size(), 8u);
  EXPECT_EQ(mesh.polygonTable().size(), 2u) << "the seed and the last region; grown regions are not kept";
  expectSoundOutput(mesh);
}

TEST(TriangleMergeTest, ACubeBecomesSixSquares) {
  const auto node = VkHvGPolyMesh::create(cubePoints(), cubeTriangles());
  // The same cube goes in once as a triangle mesh and once as a poly mesh, and both kinds of
  // source have to give the same result.
  const TessellationMesh sources[] = {meshOf(cubePoints(), cubeTriangles()),
                                      TessellationMesh::fromPolyMeshNode({node, VkGeMatrix3d::kIdentity})};
  // Each mesh is taken by value because processing changes it.
  for (TessellationMesh mesh : sources) {
    const char* const source = mesh.isFacetMode() ? "poly mesh" : "triangle mesh";
    ASSERT_TRUE(processTriangleMesh(mesh, true)) << source;
    ASSERT_EQ(mesh.polygonCount(), 6) << source;
    for (std::int32_t i = 0; i < 6; ++i) {
      EXPECT_EQ(mesh.outerLoop(i).size(), 4u) << source << " " << i;
      VkArray<VkGePoint3d> points;
      for (const std::int32_t key : mesh.outerLoop(i)) points.append(mesh.vertexTable().at(key));
      const VkGeVector3d normal = polygonNormal(points);
      // For a unit vector this sum is 1 only along an axis; a slanted normal such as (0.707,
      // 0.707, 0) would give about 1.414.
      EXPECT_NEAR(std::fabs(normal.x) + std::fabs(normal.y) + std::fabs(normal.z), 1.0, 1e-12)
          << source << ": a face of the cube, facing along an axis";
    }
    EXPECT_EQ(mesh.vertexTable().size(), 8u) << source;
    expectSoundOutput(mesh);
  }
}

TEST(TriangleMergeTest, TheFacesOfABrepMergeFaceByFace) {
  // The box's faces are meshed one by one, so no two faces share a vertex.
  TessellationMesh mesh =
      meshOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}},
             {{0, 1, 2}, {0, 2, 3}, {4, 6, 5}, {4, 7, 6}});
  ASSERT_TRUE(processTriangleMesh(mesh, true));
  EXPECT_EQ(mesh.polygonCount(), 2);
  // Vertices 4 and 5 lie exactly on 0 and 1 but keep their own keys: processing goes by key and
  // does not join points that coincide.
  EXPECT_EQ(mesh.vertexTable().size(), 8u);
  expectSoundOutput(mesh);
}

VkBrProfileLoop squareLoop(double from, double to) {
  const VkGePoint3d corners[4] = {{from, from, 0}, {to, from, 0}, {to, to, 0}, {from, to, 0}};
  VkBrProfileLoop loop;
  // The index wraps round so that the fourth segment leads back to the first corner and closes the
  // loop.
  for (int i = 0; i < 4; ++i)
    loop.append(VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d(corners[i], corners[(i + 1) % 4])));
  return loop;
}

TEST(TriangleMergeTest, ASlabWithAHoleGetsItsFacesBackWithTheHoles) {
  GeometryRun run;
  const auto slab = VkRxObjectImpl<VkHvGeometry>::createObject(
      vkBrMakeExtrusion({squareLoop(0, 3), squareLoop(1, 2)}, VkGeVector3d::kZAxis, 0.5));
  TessellationMesh mesh = TessellationMesh::fromBrep(*slab);
  // Makes sure there is something to merge. The eight sides need two triangles each and the bottom
  // and top eight each, about 32 in all, for ten polygons.
  ASSERT_GT(mesh.triangleMesh().triangles().size(), 20u);
  ASSERT_TRUE(processTriangleMesh(mesh, true));
  ASSERT_EQ(mesh.polygonCount(), 10) << "bottom, top, four outer and four inner sides";
  unsigned withHole = 0;
  for (std::int32_t i = 0; i < mesh.polygonCount(); ++i) {
    const VkArray<VertexLoop> holes = mesh.holeLoops(i);
    if (holes.isEmpty()) {
      EXPECT_EQ(mesh.outerLoop(i).size(), 4u) << "a side";
      continue;
    }
    ++withHole;
    EXPECT_EQ(mesh.outerLoop(i).size(), 4u);
    ASSERT_EQ(holes.size(), 1u);
    EXPECT_EQ(holes[0].size(), 4u);
  }
  // Only the bottom and the top have the hole; the other eight polygons are the sides.
  EXPECT_EQ(withHole, 2u);
  expectSoundOutput(mesh);
}

TEST(TriangleMergeTest, TrianglesApartOrFacingApartStaySeparate) {
  struct Case {
    const char* name;
    TessellationMesh mesh;
    VkArray<std::int32_t> output;
  };
  // The output stays at keys 0 and 1, so no merged polygon was made. The first pair has equal
  // normals but no common edge; the others share an edge but differ in their normals. In the last
  // case one corner is raised by 0.002 over a length of 1000, which tilts the second normal to
  // about (2e-6, -2e-6, 1), beyond the tolerance of 1e-6.
  const Case cases[] = {
      {"coplanar without a common edge",
       meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 0, 0}, {6, 0, 0}, {5, 1, 0}}, {{0, 1, 2}, {3, 4, 5}}),
       {0, 1}},
      {"sharing an edge across a fold",
       meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 1, 2}, {1, 0, 3}}),
       {0, 1}},
      // Normals (1, 0, 0) and (0, 1, 0): the hash of a normal does not see the
      // order of its components, the grouping does.
      {"across a fold between normals that hash alike",
       meshOf({{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, 1, 2}, {0, 2, 3}}),
       {0, 1}},
      {"normals 2e-6 apart",
       meshOf({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0.002}}, {{0, 1, 2}, {0, 2, 3}}),
       {0, 1}},
  };
  for (const Case& c : cases) {
    // The cases are const and processing changes the mesh, so each one works on a copy.
    TessellationMesh mesh = c.mesh;
    EXPECT_TRUE(processTriangleMesh(mesh, true)) << c.name;
    EXPECT_EQ(mesh.outputKeyList(), c.output) << c.name;
    for (std::int32_t i = 0; i < mesh.polygonCount(); ++i) EXPECT_EQ(mesh.outerLoop(i).size(), 3u) << c.name;
  }
}

TEST(TriangleMergeTest, NearlyCoplanarTrianglesWithinTheToleranceMerge) {
  // The second triangle's normal is (2e-7, -2e-7, 1): within 1e-6 and
  // rounded to the same six decimals as the first's (0, 0, 1).
  TessellationMesh mesh =
      meshOf({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0.0002}}, {{0, 1, 2}, {0, 2, 3}});
  ASSERT_TRUE(processTriangleMesh(mesh, true));
  ASSERT_EQ(mesh.polygonCount(), 1);
  EXPECT_EQ(mesh.outerLoop(0).size(), 4u);
}

TEST(TriangleMergeTest, NormalsAreGroupedByTheirSixDecimalRounding) {
  struct Case {
    const char* name;
    VkGeVector3d a, b;
    bool sameHash;
  };
  // Components are compared in whole millionths: 123456.1 and 123456.4 both become 123456, while
  // 123456.6 becomes 123457. Two normals only 2e-7 apart can therefore land in different groups.
  // For negatives, -0.6 has to become -1 like -1.0 itself; cutting off the decimals would give 0.
  // Minus zero has to hash like plus zero although their bits differ.
  const Case cases[] = {
      {"minus and plus zero", {-0.0, 0.0, 1.0}, {0.0, -0.0, 1.0}, true},
      {"rounding to the same six decimals", {0.1234561, 0, 1}, {0.1234564, 0, 1}, true},
      {"under half a millionth rounds to zero", {0.00000049, 0, 1}, {0, 0, 1}, true},
      {"negatives round upwards", {-0.0000006, 0, 1}, {-0.000001, 0, 1}, true},
      {"within 1e-6 but rounded apart", {0.1234564, 0, 1}, {0.1234566, 0, 1}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(normalKeyHash(c.a) == normalKeyHash(c.b), c.sameHash) << c.name;
}

TEST(TriangleMergeTest, PlainModeKeepsEveryTriangle) {
  TessellationMesh mesh = squareAnnulus();
  ASSERT_TRUE(processTriangleMesh(mesh, false));
  ASSERT_EQ(mesh.polygonCount(), 8);
  for (std::int32_t i = 0; i < 8; ++i) {
    // The output follows the order of the source triangles, and since every vertex is in use,
    // their keys stay the same.
    EXPECT_EQ(mesh.outerLoop(i), squareAnnulus().sourceTriangles()[i]) << i;
    EXPECT_TRUE(mesh.holeLoops(i).isEmpty());
  }
}

TEST(TriangleMergeTest, AFacetIsMergedBackWhole) {
  // The square facet's two triangles use every point and join again.
  const auto node = VkHvGPolyMesh::create({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}});
  TessellationMesh mesh = TessellationMesh::fromPolyMeshNode({node, VkGeMatrix3d::kIdentity});
  ASSERT_TRUE(processTriangleMesh(mesh, true));
  ASSERT_EQ(mesh.polygonCount(), 1);
  EXPECT_EQ(fromSmallest(mesh.outerLoop(0)), (VertexLoop{0, 1, 2, 3}));
  EXPECT_EQ(mesh.vertexTable().size(), 4u);
}

TEST(TriangleMergeTest, AnUnusedVertexRejectsTheMergeAndPlainModeRenumbers) {
  TessellationMesh mesh =
      meshOf({{9, 9, 9}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{1, 2, 3}, {1, 3, 4}});
  // With the unused vertex the triangles give 5 - 5 + 2 = 2, but the merged quadrilateral gives 4
  // - 4 + 1 = 1. The characteristic has changed, so the merge is refused.
  EXPECT_FALSE(processTriangleMesh(mesh, true));
  // A refused merge leaves its changes in the mesh, so the source state has to be restored before
  // plain mode runs.
  mesh.reset();
  ASSERT_TRUE(processTriangleMesh(mesh, false));
  // Dropping key 0 moves the keys 1 to 4 down to 0 to 3, so the source triangle 1, 2, 3 is now 0,
  // 1, 2 and 1, 3, 4 is now 0, 2, 3.
  EXPECT_EQ(mesh.outerLoop(0), (VertexLoop{0, 1, 2})) << "keys are positions in the thinned vertex table";
  EXPECT_EQ(mesh.outerLoop(1), (VertexLoop{0, 2, 3}));
  EXPECT_TRUE(mesh.vertexTable().begin()->second.isEqualTo({0, 0, 0}));
}

TEST(TriangleMergeTest, ATriangleNamingAMissingVertexIsRefused) {
  GeMesh::VkGeTrMesh source = triangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {});
  // Only the keys 0 to 2 exist. The mesh can still be built from this source; the missing vertex
  // is noticed during processing.
  source.triangles().append(GeMesh::VkGeTr{{0, 1, 7}});
  TessellationMesh mesh = TessellationMesh::fromTriangleMesh(source);
  EXPECT_THROW(processTriangleMesh(mesh, true), VkError_InvalidIndex);
}

TEST(TriangleMergeTest, ANeighbourRunningAlongTheRegionIsTurnedOrKeptWhole) {
  // Triangle 1 overlaps triangle 0 and shares its edge 0-1 in the same
  // direction: the mesh is not consistently oriented.
  TessellationMesh mesh = meshOf({{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, 2, 0}}, {{0, 1, 2}, {0, 1, 3}});
  // Either result is accepted. What has to hold is that the output is sound, after a reset and
  // plain mode if the merge was refused.
  const bool merged = processTriangleMesh(mesh, true);
  if (!merged) {
    mesh.reset();
    ASSERT_TRUE(processTriangleMesh(mesh, false));
  }
  expectSoundOutput(mesh);
  EXPECT_GE(mesh.polygonCount(), 1);
}

TEST(TriangleMergeTest, AJoinWithoutAUsableNormalIsDeclined) {
  // Flat triangles along the x axis: one group (zero normal), and the quad
  // their join would make has no normal either.
  TessellationMesh mesh = meshOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {{0, 1, 2}, {1, 0, 3}});
  // A declined join is no failure: the call still succeeds, and the two triangles come out without
  // a fallback.
  ASSERT_TRUE(processTriangleMesh(mesh, true));
  EXPECT_EQ(mesh.polygonCount(), 2) << "both triangles stay whole";
  expectSoundOutput(mesh);
}

TEST(TriangleMergeTest, BuildRegionPolygonsGrowsOneRegionPerConnectedPiece) {
  // Two split squares side by side but apart, all four triangles coplanar.
  TessellationMesh mesh =
      meshOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {5, 0, 0}, {6, 0, 0}, {6, 1, 0}, {5, 1, 0}},
             {{0, 1, 2}, {4, 5, 6}, {0, 2, 3}, {4, 6, 7}});
  // The polygon table is filled by hand because the region step is called directly. Keys 0 and 2
  // form the first square, 1 and 3 the second, so a region has to find its neighbours through
  // shared edges, not through neighbouring keys.
  for (const VertexLoop& triangle : mesh.sourceTriangles()) {
    const std::int32_t key = mesh.takeNextKey();
    mesh.polygonTable().emplace(key, MeshPolygon::fromTriangle(triangle, mesh.vertexTable()));
  }
  VkArray<std::int32_t> result;
  buildRegionPolygons(mesh, {0, 1, 2, 3}, result);
  ASSERT_EQ(result.size(), 2u);
  for (const std::int32_t key : result) {
    // The four triangles used up the keys 0 to 3, so a key from 4 on belongs to a polygon made by
    // joining.
    EXPECT_GE(key, 4) << "a merged region";
    EXPECT_EQ(mesh.polygonTable().at(key).outerLoop().size(), 4u);
  }
}

TEST(TriangleMergeTest, AMergedLoopOfFewerThanThreeVerticesIsDropped) {
  // The region holds a slit of two vertices as a hole; the triangle below
  // its edge 0-1 joins it.
  TessellationMesh mesh =
      meshOf({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {1, -1, 0}, {1, 1, 0}, {1.5, 1, 0}}, {});
  mesh.polygonTable().emplace(0, MeshPolygon::fromLoops({{0, 1, 2, 3}, {5, 6}}, mesh.vertexTable()));
  mesh.polygonTable().emplace(1, MeshPolygon::fromTriangle({1, 0, 4}, mesh.vertexTable()));
  // Keys 0 and 1 were assigned by hand, so the counter is moved past them; otherwise the merged
  // region would be given a key that is already taken.
  mesh.takeNextKey();
  mesh.takeNextKey();
  VkArray<std::int32_t> result;
  buildRegionPolygons(mesh, {0, 1}, result);
  ASSERT_EQ(result, (VkArray<std::int32_t>{2}));
  const MeshPolygon& merged = mesh.polygonTable().at(2);
  // The triangle's edge 1-0 cancels the square's edge 0-1, and the way from 0 to 1 now leads
  // through 4. The slit's edges 5-6 and 6-5 close into a loop of two vertices, which is left out.
  EXPECT_EQ(fromSmallest(merged.outerLoop()), (VertexLoop{0, 4, 1, 2, 3}));
  EXPECT_TRUE(merged.holes().isEmpty());
}

TEST(TriangleMergeTest, RegisteredEdgesKeepTheirFirstOwner) {
  TessellationMesh mesh = splitSquare();
  mesh.polygonTable().emplace(0, MeshPolygon::fromTriangle({0, 1, 2}, mesh.vertexTable()));
  // Both triangles contain the edge 0-1 in the same direction, so their six edges fill only five
  // entries.
  mesh.polygonTable().emplace(1, MeshPolygon::fromTriangle({0, 1, 3}, mesh.vertexTable()));
  GroupEdgeTable table;
  ASSERT_TRUE(registerTriangleEdges(mesh, table, 0));
  // Meeting an edge that is already registered is not an error; the call still returns true.
  ASSERT_TRUE(registerTriangleEdges(mesh, table, 1));
  EXPECT_EQ(table.size(), 5u);
  // An entry holds the edge's number within its polygon, then the polygon's key. Edge 0-1 stays
  // with polygon 0, while 3-0 is edge 2 of polygon 1.
  EXPECT_EQ(table.at({0, 1}), std::make_pair(0, 0));
  EXPECT_EQ(table.at({1, 3}), std::make_pair(1, 1));
  EXPECT_EQ(table.at({3, 0}), std::make_pair(2, 1));
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
