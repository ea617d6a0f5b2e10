#include "representation/tessellation_mesh.h"

#include "geometry/poly_mesh_points.h"
#include "representation/face_mesh_request.h"

namespace WQ_IFCEXPORT {

TessellationMesh TessellationMesh::fromPolyMesh(const PlacedMesh& mesh) {
  TessellationMesh result;
  VkArray<VkGePoint3d> points;
  MeshFacets facets;
  if (mesh.node && getPolyMeshPointsAndFacets(*mesh.node, points, facets)) {
    for (const VkGePoint3d& point : points) result.addVertex(point);
    for (const VkArray<std::int32_t>& facet : facets) {
      for (std::size_t k = 2; k < facet.size(); ++k) result.addTriangle(facet[0], facet[k - 1], facet[k]);
    }
  }
  result.buildVertexTable();
  return result;
}

TessellationMesh TessellationMesh::fromSolid(const PlacedSolid& solid) {
  TessellationMesh result;
  for (const VkHvFacePtr& face : solid.node->getFaces()) {
    if (!face->isActive()) continue;
    GeMesh::VkGeTrMesh faceMesh;
    if (meshFaceAtRunDetail(*solid.node, face.get(), faceMesh) == eOk) result.append(faceMesh);
  }
  result.buildVertexTable();
  return result;
}

VertexLoop TessellationMesh::polygonOuterLoop(unsigned polygon) const {
  return polygon < m_polygons.size() ? m_polygons[polygon].outer : VertexLoop();
}

VkArray<VertexLoop> TessellationMesh::polygonHoleLoops(unsigned polygon) const {
  return polygon < m_polygons.size() ? m_polygons[polygon].holes : VkArray<VertexLoop>();
}

void TessellationMesh::reset(TessellationMesh& mesh) {
  mesh.m_polygons.clear();
  mesh.buildVertexTable();
}

void TessellationMesh::buildVertexTable() {
  m_vertexTable.clear();
  for (std::size_t i = 0; i < vertices().size(); ++i) m_vertexTable.emplace(static_cast<std::int32_t>(i), vertices()[i]);
}

}  // namespace WQ_IFCEXPORT
