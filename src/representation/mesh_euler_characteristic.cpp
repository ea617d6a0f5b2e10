/*
 * Computes vertices minus edges plus faces minus holes for a mesh, from its output polygons when
 * it has some and otherwise from its source triangles. Edges go through a set that ignores
 * direction, so a side shared by two faces counts once.
 */
#include "representation/mesh_euler_characteristic.h"

#include <algorithm>
#include <unordered_set>

namespace WQ_IFCEXPORT {

namespace {

struct UndirectedEdgeHash {
  std::size_t operator()(const MeshEdge& edge) const {
    // Ordering the ends makes both directions hash alike, as the set's equality needs: 3 to 7 and
    // 7 to 3 both give (3 + 713) * 31 + 7 = 22203.
    const std::int64_t low = std::min(edge.from, edge.to);
    const std::int64_t high = std::max(edge.from, edge.to);
    return static_cast<std::size_t>((low + 713) * 31 + high);
  }
};

struct UndirectedEdgeEqual {
  bool operator()(const MeshEdge& a, const MeshEdge& b) const { return MeshEdge::equals(a, b, true); }
};

using UndirectedEdgeSet = std::unordered_set<MeshEdge, UndirectedEdgeHash, UndirectedEdgeEqual>;

}  // namespace

std::int32_t computeEulerCharacteristic(const TessellationMesh& mesh) {
  UndirectedEdgeSet edges;
  std::int32_t vertices = 0;
  std::int32_t faces = 0;
  std::int32_t holes = 0;
  if (mesh.outputKeySet().empty()) {
    const VkArray<VertexLoop> triangles = mesh.sourceTriangles();
    for (const VertexLoop& triangle : triangles) {
      edges.insert({triangle[0], triangle[1]});
      edges.insert({triangle[1], triangle[2]});
      edges.insert({triangle[2], triangle[0]});
    }
    vertices = mesh.sourcePointCount();
    faces = static_cast<std::int32_t>(triangles.size());
  } else {
    for (const std::int32_t key : mesh.outputKeySet()) {
      const auto found = mesh.polygonTable().find(key);
      if (found == mesh.polygonTable().end()) continue;
      for (const auto& [number, edge] : found->second.edges()) edges.insert(edge);
      // A face with a hole is no longer a plain disc, so each hole takes one off the sum.
      holes += static_cast<std::int32_t>(found->second.holes().size());
    }
    vertices = static_cast<std::int32_t>(mesh.vertexTable().size());
    faces = static_cast<std::int32_t>(mesh.outputKeySet().size());
  }
  // A closed tetrahedron gives 4 - 6 - 0 + 4 = 2.
  return faces - static_cast<std::int32_t>(edges.size()) - holes + vertices;
}

}  // namespace WQ_IFCEXPORT
