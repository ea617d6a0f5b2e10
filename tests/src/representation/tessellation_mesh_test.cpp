// The mesh and polygon records: edges, their numbering, reversal, normals,
// and the mesh built from triangles, poly meshes and B-rep face meshes.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "br/vk_br_make.h"
#include "ge/vk_ge_circ_arc3d.h"
#include "hv/vk_hv_gpoly_mesh.h"
#include "kernel/vk_rx_object_impl.h"
#include "representation/tessellation_mesh.h"
#include "run/ifc_properties.h"
#include "src/geometry/geometry_run.h"
#include "src/representation/mesh_test_shapes.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using EdgeList = std::vector<std::pair<std::int32_t, std::pair<std::int32_t, std::int32_t>>>;

// Flattens the numbered edges into plain pairs, so that one comparison checks number, direction
// and order together.
EdgeList edgesOf(const MeshPolygon& polygon) {
  EdgeList edges;
  for (const auto& [number, edge] : polygon.edges()) edges.push_back({number, {edge.from, edge.to}});
  return edges;
}

// Keys run on from firstKey in the order of the points, so with the default a key is also the
// position of its point.
VertexTable tableOf(const VkArray<VkGePoint3d>& points, std::int32_t firstKey = 0) {
  VertexTable table;
  for (const VkGePoint3d& point : points) table.emplace(firstKey++, point);
  return table;
}

TEST(MeshEdgeTest, EqualityIsDirectedUnlessAskedOtherwise) {
  struct Case {
    MeshEdge a, b;
    bool directed, undirected;
  };
  // The last case is an edge from a vertex to itself: turning it round changes nothing, so it
  // equals itself in both modes.
  const Case cases[] = {
      {{1, 2}, {1, 2}, true, true},
      {{1, 2}, {2, 1}, false, true},
      {{1, 2}, {1, 3}, false, false},
      {{1, 1}, {1, 1}, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MeshEdge::equals(c.a, c.b, false), c.directed) << c.a.from << "-" << c.a.to;
    EXPECT_EQ(MeshEdge::equals(c.a, c.b, true), c.undirected) << c.a.from << "-" << c.a.to;
  }
  const MeshEdge none;
  EXPECT_EQ(none.from, -1);
  EXPECT_EQ(none.to, -1);
  EXPECT_EQ(MeshEdge({4, 7}).reversed().from, 7);
  // The hash has to see the direction too, or an edge and its opposite would share a bucket in the
  // directed tables.
  EXPECT_NE(DirectedEdgeHash()({4, 7}), DirectedEdgeHash()({7, 4}));
}

TEST(MeshPolygonTest, LoopEdgesAreNumberedInLoopOrderClosingEdgeLast) {
  // The vertex table may be empty here because edges are made from the keys alone; only the normal
  // needs points.
  const MeshPolygon triangle = MeshPolygon::fromTriangle({10, 11, 12}, {});
  EXPECT_EQ(edgesOf(triangle), (EdgeList{{0, {10, 11}}, {1, {11, 12}}, {2, {12, 10}}}));
  EXPECT_EQ(triangle.edgeIndex({11, 12}), 1);
  EXPECT_EQ(triangle.edgeIndex({12, 11}), -1);

  MeshPolygon polygon = triangle;
  // The second argument is the number of the loop's first edge. Starting at 3 continues after the
  // triangle's edges 0 to 2, so the closing edge 23-20 gets number 6.
  polygon.addLoopEdges({20, 21, 22, 23}, 3);
  const MeshEdge added[] = {{20, 21}, {21, 22}, {22, 23}, {23, 20}};
  for (std::int32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(polygon.edges().at(3 + k), added[k]) << k;
    EXPECT_EQ(polygon.edgeIndex(added[k]), 3 + k) << k;
  }
  EXPECT_EQ(triangle.edges().size(), 3u) << "the copy is a record of its own";

  MeshPolygon single;
  // With one vertex the closing edge is the only edge, and it leads from 5 back to 5.
  single.addLoopEdges({5}, 0);
  EXPECT_EQ(edgesOf(single), (EdgeList{{0, {5, 5}}}));
  MeshPolygon empty;
  empty.addLoopEdges({}, 0);
  EXPECT_TRUE(empty.edges().empty());
}

TEST(MeshPolygonTest, ARepeatedDirectedEdgeKeepsTheIndexOnTheTableNumbers) {
  MeshPolygon polygon;
  // The loop gives 0: 1-2, 1: 2-1, 2: 1-2 and 3: 2-1. Looking up 1-2 has to return 0, the first
  // number, although edge 2 is the same. The next loop starts at 4, which makes 8-9 number 5.
  polygon.addLoopEdges({1, 2, 1, 2}, 0);
  polygon.addLoopEdges({7, 8, 9}, 4);
  EXPECT_EQ(polygon.edgeIndex({1, 2}), 0);
  EXPECT_EQ(polygon.edgeIndex({8, 9}), 5);
  EXPECT_EQ(polygon.edges().at(5), MeshEdge({8, 9}));
}

TEST(MeshPolygonTest, ReverseTurnsTheEdgesButKeepsTheLoops) {
  const VertexTable table =
      tableOf({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1, 1, 0}, {1, 2, 0}, {2, 1, 0}});
  MeshPolygon triangle = MeshPolygon::fromTriangle({0, 1, 2}, table);
  triangle.reverse();
  // The loop is read backwards as 2, 1, 0 and its edges are numbered afresh, so an edge does not
  // keep its number: 1-2 was edge 1, and its opposite 2-1 is now edge 0. The stored loop still
  // reads 0, 1, 2, so after a reversal the direction must be taken from the edges, not from the
  // loop.
  EXPECT_EQ(edgesOf(triangle), (EdgeList{{0, {2, 1}}, {1, {1, 0}}, {2, {0, 2}}}));
  EXPECT_EQ(triangle.outerLoop(), (VertexLoop{0, 1, 2}));
  EXPECT_EQ(triangle.edgeIndex({1, 0}), 1);
  EXPECT_EQ(triangle.edgeIndex({0, 1}), -1);

  MeshPolygon withHole = MeshPolygon::fromLoops({{0, 1, 2, 3}, {4, 5, 6}}, table);
  ASSERT_EQ(withHole.edges().size(), 7u);
  EXPECT_EQ(withHole.edges().at(4), MeshEdge({4, 5})) << "hole edges follow the outer loop's";
  // Of the seven edges only the outer loop's four come back. The hole is still listed among the
  // loops, but its edges can no longer be found by edge lookup.
  withHole.reverse();
  EXPECT_EQ(withHole.edges().size(), 4u) << "hole edges are not entered again";
  EXPECT_EQ(withHole.holes().size(), 1u);
}

TEST(MeshPolygonTest, NormalsOfTrianglesAndLoops) {
  struct Case {
    const char* name;
    VkArray<VkGePoint3d> points;
    VkGeVector3d normal;
    bool valid;
  };
  // In the concave L the corner at (1, 1) turns the other way, so a normal taken from that corner
  // alone would point down; the whole loop has to decide. The last three cases span no area and
  // give the zero vector.
  const Case cases[] = {
      {"counter-clockwise triangle", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {0, 0, 1}, true},
      {"clockwise triangle", {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}}, {0, 0, -1}, true},
      {"square in x = 1", {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}, {1, 0, 0}, true},
      {"concave L", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}, {0, 0, 1}, true},
      {"collinear triangle", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 0, 0}, false},
      {"repeated point", {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}}, {0, 0, 0}, false},
      {"no points", {}, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    // The result has unit length: the first triangle's sides have the cross product (0, 0, 4), and
    // (0, 0, 1) is expected.
    const VkGeVector3d normal = polygonNormal(c.points);
    EXPECT_NEAR(normal.x, c.normal.x, 1e-12) << c.name;
    EXPECT_NEAR(normal.y, c.normal.y, 1e-12) << c.name;
    EXPECT_NEAR(normal.z, c.normal.z, 1e-12) << c.name;
    VertexLoop keys;
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(c.points.size()); ++k) keys.append(k);
    // The same points go through a polygon record as well, which counts as valid in these cases
    // exactly when its normal is not zero.
    EXPECT_EQ(MeshPolygon::fromLoops({keys}, tableOf(c.points)).isValid(), c.valid) << c.name;
  }
  EXPECT_FALSE(MeshPolygon().isValid());
  EXPECT_FALSE(MeshPolygon::fromLoops({}, {}).isValid());
}

TEST(MeshPolygonTest, KeysMissingFromTheTableAreLeftOutOfTheNormal) {
  const VertexTable table = tableOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // Key 9 has no point, so the normal comes from 0, 1 and 2, while the loop keeps all four keys.
  const MeshPolygon polygon = MeshPolygon::fromLoops({{0, 1, 9, 2}}, table);
  EXPECT_NEAR(polygon.normal().z, 1.0, 1e-12);
  EXPECT_EQ(polygon.outerLoop().size(), 4u);
}

TEST(TessellationMeshTest, EdgeLengthReadsTheVertexTable) {
  const VertexTable table = tableOf({{0, 0, 0}, {3, 4, 0}});
  EXPECT_DOUBLE_EQ(edgeLength({0, 1}, table), 5.0);
  // Unlike the normal, which skips a missing key, a length cannot be formed without both ends, so
  // key 2 throws.
  EXPECT_THROW(edgeLength({0, 2}, table), std::out_of_range);
}

TEST(TessellationMeshTest, TriangleMeshNumbersItsVerticesAndSharesItsArrays) {
  // No triangle uses the fourth point. It still enters the vertex table under key 3, since unused
  // vertices are dropped later, during processing.
  const GeMesh::VkGeTrMesh source = triangleMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {5, 5, 5}}, {{0, 1, 2}});
  const TessellationMesh mesh = TessellationMesh::fromTriangleMesh(source);
  EXPECT_FALSE(mesh.isFacetMode());
  EXPECT_FALSE(mesh.sourceNode().node);
  ASSERT_EQ(mesh.vertexTable().size(), 4u);
  EXPECT_TRUE(mesh.vertexTable().at(3).isEqualTo({5, 5, 5}));
  EXPECT_TRUE(mesh.triangleMesh().vertices().sharesBufferWith(source.vertices()));
  // Building the mesh only prepares the source; there are no output polygons before processing.
  EXPECT_EQ(mesh.polygonCount(), 0);
  EXPECT_EQ(mesh.sourceTriangles(), (VkArray<VertexLoop>{{0, 1, 2}}));
}

TEST(TessellationMeshTest, PolyMeshFacetsAreTheSource) {
  const VkArray<VkGePoint3d> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const auto node = VkHvGPolyMesh::create(points, {{0, 1, 2, 3}});
  const VkGeMatrix3d placement = translation(1, 2, 3);
  const TessellationMesh mesh = TessellationMesh::fromPolyMeshNode({node, placement});
  EXPECT_TRUE(mesh.isFacetMode());
  EXPECT_EQ(mesh.sourceNode().node.get(), node.get());
  EXPECT_TRUE(mesh.sourceNode().transform == placement);
  EXPECT_EQ(mesh.vertexTable().size(), 4u);
  EXPECT_EQ(mesh.facets().size(), 1u);
  // The fan starts at the facet's first corner, so a facet of n corners gives n - 2 triangles,
  // here two that share the diagonal 0-2.
  EXPECT_EQ(mesh.sourceTriangles(), (VkArray<VertexLoop>{{0, 1, 2}, {0, 2, 3}})) << "the whole facet, a fan";
  EXPECT_EQ(mesh.sourcePointCount(), 4);

  // A null node is accepted and gives an empty mesh instead of an error.
  const TessellationMesh noNode =
      TessellationMesh::fromPolyMeshNode({VkSmartPtr<VkHvGPolyMesh>(), placement});
  EXPECT_TRUE(noNode.vertexTable().empty());
  EXPECT_TRUE(noNode.sourceTriangles().isEmpty());

  // Two corners cannot form a triangle, and such a facet is reported by an exception, not silently
  // passed over.
  const auto shortFacet = VkHvGPolyMesh::create(points, {{0, 1}});
  EXPECT_THROW(TessellationMesh::fromPolyMeshNode({shortFacet, placement}).sourceTriangles(),
               VkError_InvalidIndex);
}

TEST(TessellationMeshTest, ResetReturnsAProcessedMeshToItsFreshState) {
  TessellationMesh mesh =
      meshOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {9, 9, 9}}, {{0, 1, 2}, {0, 2, 3}});
  // Plain processing removes (9, 9, 9) from the vertex table, so the reset can bring it back only
  // from the source arrays, which have to survive processing unchanged.
  processTriangleMesh(mesh, false);
  ASSERT_EQ(mesh.vertexTable().size(), 4u) << "the unused vertex was dropped";
  ASSERT_FALSE(mesh.polygonTable().empty());
  mesh.reset();
  EXPECT_EQ(mesh.vertexTable().size(), 5u);
  EXPECT_TRUE(mesh.vertexTable().at(4).isEqualTo({9, 9, 9}));
  EXPECT_TRUE(mesh.polygonTable().empty());
  EXPECT_TRUE(mesh.outputKeySet().empty());
  EXPECT_TRUE(mesh.outputKeyList().isEmpty());
  // The key counter starts over too, so the next polygon gets key 0. This check uses that key up.
  EXPECT_EQ(mesh.takeNextKey(), 0);
}

TEST(TessellationMeshTest, OutputPolygonsAreReadByPosition) {
  TessellationMesh mesh = splitSquare();
  // Reading past the end depends on the output: position 0 of an empty output throws, while
  // position 2 of an output with two polygons gives an empty loop.
  EXPECT_THROW(mesh.outerLoop(0), VkError_InvalidIndex) << "an empty output is read at position 0";
  EXPECT_THROW(mesh.holeLoops(0), VkError_InvalidIndex);
  mesh.polygonTable().emplace(7, MeshPolygon::fromLoops({{0, 1, 2, 3}, {4, 5, 6}}, mesh.vertexTable()));
  // Positions follow the order of these calls, not the keys: position 0 is key 7 and position 1 is
  // key 8, which is listed although the polygon table has no such record.
  mesh.addOutputPolygon(7);
  mesh.addOutputPolygon(8);
  EXPECT_EQ(mesh.polygonCount(), 2);
  EXPECT_EQ(mesh.outerLoop(0), (VertexLoop{0, 1, 2, 3}));
  EXPECT_EQ(mesh.holeLoops(0), (VkArray<VertexLoop>{{4, 5, 6}}));
  EXPECT_TRUE(mesh.outerLoop(1).isEmpty()) << "a key without a record";
  EXPECT_TRUE(mesh.outerLoop(2).isEmpty()) << "past the end";
  EXPECT_TRUE(mesh.holeLoops(2).isEmpty());
}

// A closed cylinder of radius 1 and height 2: two discs and a curved side.
VkSmartPtr<VkHvGeometry> cylinder() {
  VkBrProfileLoop circle;
  // Two half circles, each given by start, a point on the arc and end. The second starts where the
  // first ends and returns to (1, 0, 0), which closes the profile.
  circle.append(VkSharedPtr<VkGeCurve3d>(new VkGeCircArc3d({1, 0, 0}, {0, 1, 0}, {-1, 0, 0})));
  circle.append(VkSharedPtr<VkGeCurve3d>(new VkGeCircArc3d({-1, 0, 0}, {0, -1, 0}, {1, 0, 0})));
  return VkRxObjectImpl<VkHvGeometry>::createObject(vkBrMakeExtrusion({circle}, VkGeVector3d::kZAxis, 2.0));
}

// Adds up the triangles of each face meshed on its own, as a reference count for the mesh built
// from the whole solid. A face that fails to mesh adds nothing.
unsigned triangleCountAtDeflection(const VkHvGeometry& solid, double deflection) {
  unsigned count = 0;
  for (const VkHvFacePtr& face : solid.getFaces()) {
    GeMesh::VkGeTrMesh faceMesh;
    if (solid.getFaceMesh(face.get(), deflection, faceMesh) == eOk) count += faceMesh.triangles().size();
  }
  return count;
}

TEST(TessellationMeshTest, BrepFacesAreMeshedAtTheRunsLevelOfDetail) {
  const VkSmartPtr<VkHvGeometry> solid = cylinder();
  struct Case {
    int levelOfDetail;
    double deflection;
  };
  // Levels 1 to 3 each have their own deflection; 0 and 4 share the coarsest, 0.4. Level 5 is
  // checked separately below, as it takes custom parameters.
  for (const Case& c : {Case{1, 0.1}, Case{2, 0.2}, Case{3, 0.3}, Case{0, 0.4}, Case{4, 0.4}}) {
    // The run looks unused but has to exist before the mesh is built: fromBrep takes no level of
    // detail and finds it through the current run.
    GeometryRun run(8, c.levelOfDetail);
    const TessellationMesh mesh = TessellationMesh::fromBrep(*solid);
    EXPECT_EQ(mesh.triangleMesh().triangles().size(), triangleCountAtDeflection(*solid, c.deflection))
        << "level " << c.levelOfDetail;
    EXPECT_EQ(mesh.vertexTable().size(), mesh.triangleMesh().vertices().size());
    EXPECT_FALSE(mesh.isFacetMode());
  }
  const unsigned coarse = triangleCountAtDeflection(*solid, 0.4);
  const unsigned fine = triangleCountAtDeflection(*solid, 0.1);
  // If the two counts were equal, the cases above would pass even with the wrong deflection.
  ASSERT_LT(coarse, fine) << "the cylinder tells the deflections apart";

  GeometryRun custom(8, 5);
  custom.options().m_CLOD_PointsPerEdge = 400;
  // The option is changed after the run was constructed, so it is resolved again before meshing.
  custom.resolve();
  EXPECT_GT(TessellationMesh::fromBrep(*solid).triangleMesh().triangles().size(), fine)
      << "level 5 meshes with the custom parameters";
}

TEST(TessellationMeshTest, BoxFacesShareTheirCornersSoEachEdgeJoinsTwoTriangles) {
  GeometryRun run;
  const TessellationMesh mesh = TessellationMesh::fromBrep(*boxSolid({0, 0, 0}, 1, 2, 3));
  ASSERT_EQ(mesh.triangleMesh().triangles().size(), 12u);
  // Six faces with four corners each would give 24 vertices if they were kept apart; joined
  // corners leave 8.
  EXPECT_EQ(mesh.vertexTable().size(), 8u);
  std::map<std::pair<std::int32_t, std::int32_t>, int> uses;
  for (const GeMesh::VkGeTr& triangle : mesh.triangleMesh().triangles()) {
    for (int k = 0; k < 3; ++k) {
      const std::int32_t a = triangle.tr[k], b = triangle.tr[(k + 1) % 3];
      // The smaller key comes first, so both directions of an edge count as one. The 12 triangles
      // have 36 sides, which pair up into 18 edges: the box's 12 and one diagonal per face.
      ++uses[{std::min(a, b), std::max(a, b)}];
    }
  }
  for (const auto& [edge, count] : uses) EXPECT_EQ(count, 2) << edge.first << "-" << edge.second;
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
