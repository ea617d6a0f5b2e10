// The Euler characteristic before and after merging, and the removal of the
// vertices no output polygon uses with the renumbering of the polygons.

#include <gtest/gtest.h>

#include "hv/vk_hv_gpoly_mesh.h"
#include "representation/mesh_euler_characteristic.h"
#include "representation/mesh_vertex_cleanup.h"
#include "src/representation/mesh_test_shapes.h"

namespace WQ_IFCEXPORT::testing {
namespace {

TEST(EulerCharacteristicTest, SourceTrianglesAreCountedBeforeAnyOutput) {
  struct Case {
    const char* name;
    TessellationMesh mesh;
    std::int32_t expected;
  };
  // The value is vertices minus edges plus triangles: 3 - 3 + 1 for one triangle, 4 - 5 + 2 for
  // the split square, 8 - 16 + 8 for the annulus and 8 - 18 + 12 for the cube. A shared edge
  // counts once. A vertex no triangle uses still counts, giving 4 - 3 + 1 = 2.
  const Case cases[] = {
      {"one triangle", meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}), 1},
      {"two triangles sharing an edge", splitSquare(), 1},
      {"square annulus", squareAnnulus(), 0},
      {"closed cube", meshOf(cubePoints(), cubeTriangles()), 2},
      {"a vertex no triangle uses", meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {7, 7, 7}}, {{0, 1, 2}}), 2},
      {"no triangles", meshOf({}, {}), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(computeEulerCharacteristic(c.mesh), c.expected) << c.name;
}

TEST(EulerCharacteristicTest, FacetsCountEveryCorner) {
  // A square facet is two triangles: 4 vertices, 5 edges with the diagonal.
  const auto node = VkHvGPolyMesh::create({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}});
  EXPECT_EQ(computeEulerCharacteristic(TessellationMesh::fromPolyMeshNode({node, VkGeMatrix3d::kIdentity})),
            4 - 5 + 2);
  const auto shortFacet = VkHvGPolyMesh::create({{0, 0, 0}, {1, 0, 0}}, {{0, 1}});
  EXPECT_THROW(
      computeEulerCharacteristic(TessellationMesh::fromPolyMeshNode({shortFacet, VkGeMatrix3d::kIdentity})),
      VkError_InvalidIndex);
}

TEST(EulerCharacteristicTest, OutputPolygonsCountTheirEdgesAndHoles) {
  TessellationMesh square = splitSquare();
  // A polygon takes two steps: its record goes into the table under a key, and the key is then
  // listed as output. From then on the output polygons are counted instead of the source
  // triangles, so the diagonal is gone and four edges remain.
  square.polygonTable().emplace(5, MeshPolygon::fromLoops({{0, 1, 2, 3}}, square.vertexTable()));
  square.addOutputPolygon(5);
  EXPECT_EQ(computeEulerCharacteristic(square), 4 - 4 + 1);

  TessellationMesh annulus = squareAnnulus();
  // The hole runs against the outline. A hole takes one off the sum, so the single ring-shaped
  // face gives 0, the same as the eight triangles it stands for.
  annulus.polygonTable().emplace(0,
                                 MeshPolygon::fromLoops({{0, 1, 2, 3}, {4, 7, 6, 5}}, annulus.vertexTable()));
  annulus.addOutputPolygon(0);
  EXPECT_EQ(computeEulerCharacteristic(annulus), 8 - 8 + 1 - 1);

  annulus.addOutputPolygon(99);
  EXPECT_EQ(computeEulerCharacteristic(annulus), 8 - 8 + 2 - 1) << "a key without a record is a face only";
}

TEST(VertexCleanupTest, UnusedVerticesGoAndEveryRecordIsRenumbered) {
  // Vertices 1 and 4 are in no output polygon. Once they go, the keys 0, 2, 3, 5 become 0, 1, 2,
  // 3.
  TessellationMesh mesh = meshOf({{0, 0, 0}, {9, 9, 9}, {1, 0, 0}, {1, 1, 0}, {8, 8, 8}, {0, 1, 0}}, {});
  mesh.polygonTable().emplace(0, MeshPolygon::fromLoops({{0, 2, 3, 5}}, mesh.vertexTable()));
  // This record is not listed as output, so its use of vertex 4 does not keep that vertex.
  mesh.polygonTable().emplace(1, MeshPolygon::fromTriangle({3, 4, 5}, mesh.vertexTable()));
  mesh.addOutputPolygon(0);
  removeUnusedVertices(mesh);

  VkArray<VkGePoint3d> kept;
  for (const auto& [key, point] : mesh.vertexTable()) kept.append(point);
  EXPECT_EQ(kept, (VkArray<VkGePoint3d>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
  const MeshPolygon& output = mesh.polygonTable().at(0);
  EXPECT_EQ(output.outerLoop(), (VertexLoop{0, 1, 2, 3}));
  // The edges are stored beside the loop and have to be renumbered with it.
  EXPECT_EQ(output.edges().at(3), MeshEdge({3, 0})) << "the edge (5, 0)";
  // Vertex 3 becomes 2 and 5 becomes 3. The removed 4 takes the number of the last vertex kept
  // before it, also 2, so the loop repeats a key.
  EXPECT_EQ(mesh.polygonTable().at(1).outerLoop(), (VertexLoop{2, 2, 3}))
      << "records that are not output are renumbered too, even over a removed key";
  EXPECT_TRUE(loopsArePositions(mesh));
}

TEST(VertexCleanupTest, HolesKeepTheirVerticesAndAreRenumbered) {
  TessellationMesh mesh = squareAnnulus();
  // Only this ninth vertex is unused. If holes did not count as use, vertices 4 to 7 would go as
  // well and 4 would be left instead of 8.
  mesh.vertexTable().emplace(8, VkGePoint3d(5, 5, 5));
  mesh.polygonTable().emplace(0, MeshPolygon::fromLoops({{0, 1, 2, 3}, {4, 7, 6, 5}}, mesh.vertexTable()));
  mesh.addOutputPolygon(0);
  removeUnusedVertices(mesh);
  EXPECT_EQ(mesh.vertexTable().size(), 8u);
  EXPECT_EQ(mesh.polygonTable().at(0).holes(), (VkArray<VertexLoop>{{4, 7, 6, 5}}));
}

TEST(VertexCleanupTest, NothingChangesWithoutOutputPolygons) {
  TessellationMesh mesh = meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {7, 7, 7}}, {{0, 1, 2}});
  mesh.polygonTable().emplace(0, MeshPolygon::fromTriangle({1, 2, 3}, mesh.vertexTable()));
  // With no output listed, taking out unused vertices would empty the mesh, so the call leaves the
  // vertices and the records as they are.
  removeUnusedVertices(mesh);
  EXPECT_EQ(mesh.vertexTable().size(), 4u);
  EXPECT_EQ(mesh.polygonTable().at(0).outerLoop(), (VertexLoop{1, 2, 3}));
  EXPECT_EQ(computeEulerCharacteristic(mesh), 2) << "still the source triangles";
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
