/*
 * Builds small meshes from written-out points and corner indices, and checks the loops of finished
 * ones. The shapes go through meshOf, which makes a plain triangle mesh first and converts it.
 * Vertices are added in list order, so a triangle's numbers are positions in the point list.
 */
#include "src/representation/mesh_test_shapes.h"

namespace WQ_IFCEXPORT::testing {

GeMesh::VkGeTrMesh triangleMesh(const VkArray<VkGePoint3d>& points, const Triangles& triangles) {
  GeMesh::VkGeTrMesh mesh;
  for (const VkGePoint3d& point : points) mesh.addVertex(point);
  for (const VertexLoop& triangle : triangles) mesh.addTriangle(triangle[0], triangle[1], triangle[2]);
  return mesh;
}

TessellationMesh meshOf(const VkArray<VkGePoint3d>& points, const Triangles& triangles) {
  return TessellationMesh::fromTriangleMesh(triangleMesh(points, triangles));
}

TessellationMesh splitSquare() {
  return meshOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}});
}

TessellationMesh squareAnnulus() {
  // Each side of the ring is a quadrilateral cut in two, such as 0, 1, 5, 4 into {0, 1, 5} and {0,
  // 5, 4}.
  return meshOf({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}},
                {{0, 1, 5}, {0, 5, 4}, {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}});
}

Triangles cubeTriangles() {
  return {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
          {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
}

bool loopsArePositions(const TessellationMesh& mesh) {
  const auto inRange = [&mesh](const VertexLoop& loop) {
    for (const std::int32_t key : loop) {
      if (key < 0 || key >= static_cast<std::int32_t>(mesh.vertexTable().size())) return false;
    }
    // Fewer than three keys bound no area, so such a loop fails even when its keys are in range.
    return loop.size() >= 3;
  };
  // Only output polygons are visited; a mesh without them passes.
  for (std::int32_t i = 0; i < mesh.polygonCount(); ++i) {
    if (!inRange(mesh.outerLoop(i))) return false;
    for (const VertexLoop& hole : mesh.holeLoops(i)) {
      if (!inRange(hole)) return false;
    }
  }
  return true;
}

}  // namespace WQ_IFCEXPORT::testing
