/*
 * Collects the vertex keys in the loops of the output polygons, erases the other vertices and then
 * lowers the keys in the polygon records.
 */
#include "representation/mesh_vertex_cleanup.h"

#include <set>

namespace WQ_IFCEXPORT {

namespace {

std::set<std::int32_t> usedVertexKeys(const TessellationMesh& mesh) {
  std::set<std::int32_t> used;
  for (const std::int32_t key : mesh.outputKeySet()) {
    const auto found = mesh.polygonTable().find(key);
    if (found == mesh.polygonTable().end()) continue;
    used.insert(found->second.outerLoop().begin(), found->second.outerLoop().end());
    for (const VertexLoop& hole : found->second.holes()) used.insert(hole.begin(), hole.end());
  }
  return used;
}

}  // namespace

void removeUnusedVertices(TessellationMesh& mesh) {
  // Without this return the used set would be empty and the whole vertex table would be erased.
  if (mesh.outputKeySet().empty()) return;
  const std::set<std::int32_t> used = usedVertexKeys(mesh);
  VertexLoop removed;
  for (const auto& [key, point] : mesh.vertexTable()) {
    // Ascending table order leaves the removed keys sorted, as the renumbering requires.
    if (!used.count(key)) removed.append(key);
  }
  // The surviving table keys are not lowered: with 1 of 0 to 3 removed the table keeps 0, 2, 3,
  // while the polygons say 0, 1, 2, the positions.
  for (const std::int32_t key : removed) mesh.vertexTable().erase(key);
  for (auto& [key, polygon] : mesh.polygonTable()) renumberPolygonVertices(polygon, removed);
}

}  // namespace WQ_IFCEXPORT
