#include "representation/tessellation_mesh.h"

#include "geometry/tolerant_point_map.h"
#include "kernel/vk_error.h"
#include "representation/face_mesh_request.h"

namespace WQ_IFCEXPORT {

TessellationMesh TessellationMesh::fromPolyMeshNode(const PlacedMesh& mesh) {
  TessellationMesh result;
  result.m_source = mesh;
  result.m_facetMode = true;
  result.reset();
  return result;
}

namespace {

// Faces meshed one by one each repeat the points of the edges they share,
// up to rounding: the body names each point once, so that each of its edges
// joins two faces. A triangle that the merge leaves without area is dropped.
void appendSharingPoints(GeMesh::VkGeTrMesh& into, const GeMesh::VkGeTrMesh& face,
                         TolerantPointMap<std::int32_t>& numbers) {
  VkArray<std::int32_t> numberOf;
  for (const VkGePoint3d& vertex : face.vertices()) {
    const auto [number, isNew] =
        numbers.tryEmplace(vertex, static_cast<std::int32_t>(into.vertices().size()));
    if (isNew) into.addVertex(vertex);
    numberOf.append(number);
  }
  for (const GeMesh::VkGeTr& triangle : face.triangles()) {
    const std::int32_t a = numberOf[triangle.tr[0]], b = numberOf[triangle.tr[1]],
                       c = numberOf[triangle.tr[2]];
    if (a != b && b != c && c != a) into.addTriangle(a, b, c);
  }
}

}  // namespace

TessellationMesh TessellationMesh::fromBrep(const VkHvGeometry& solid) {
  TessellationMesh result;
  TolerantPointMap<std::int32_t> numbers;
  for (const VkHvFacePtr& face : solid.getFaces()) {
    if (!face->isActive()) continue;
    GeMesh::VkGeTrMesh faceMesh;
    if (meshFaceAtRunDetail(solid, face.get(), faceMesh) == eOk)
      appendSharingPoints(result.m_triangles, faceMesh, numbers);
  }
  result.reset();
  return result;
}

TessellationMesh TessellationMesh::fromTriangleMesh(const GeMesh::VkGeTrMesh& triangles) {
  TessellationMesh result;
  result.m_triangles = triangles;
  result.reset();
  return result;
}

void TessellationMesh::reset() {
  m_outputKeySet.clear();
  m_outputKeyList.clear();
  m_polygons.clear();
  m_vertices.clear();
  m_nextKey = 0;
  if (!m_facetMode) {
    const VkArray<VkGePoint3d>& points = m_triangles.vertices();
    for (VkArray<VkGePoint3d>::size_type i = 0; i < points.size(); ++i)
      m_vertices.emplace(static_cast<std::int32_t>(i), points[i]);
    return;
  }
  if (!m_source.node) return;
  getPolyMeshPointsAndFacets(*m_source.node, m_facetPoints, m_facets);
  for (VkArray<VkGePoint3d>::size_type i = 0; i < m_facetPoints.size(); ++i)
    m_vertices.emplace(static_cast<std::int32_t>(i), m_facetPoints[i]);
}

VkArray<VertexLoop> TessellationMesh::sourceTriangles() const {
  VkArray<VertexLoop> result;
  if (m_facetMode) {
    // Each facet whole, as a fan from its first corner, so that no corner
    // of a facet of more than three points is lost.
    for (const VkArray<std::int32_t>& facet : m_facets) {
      if (facet.size() < 3) throw VkError_InvalidIndex();
      for (unsigned k = 2; k < facet.size(); ++k) result.append({facet[0], facet[k - 1], facet[k]});
    }
  } else {
    for (const GeMesh::VkGeTr& triangle : m_triangles.triangles())
      result.append({triangle.tr[0], triangle.tr[1], triangle.tr[2]});
  }
  return result;
}

std::int32_t TessellationMesh::sourcePointCount() const {
  return static_cast<std::int32_t>(m_facetMode ? m_facetPoints.size() : m_triangles.vertices().size());
}

// A position past the end of the output gives no polygon, except that an
// empty output is read at its position 0 and throws like any array.
const MeshPolygon* TessellationMesh::outputPolygon(std::uint32_t position) const {
  if (position > m_outputKeyList.size() - 1u) return nullptr;
  const auto found = m_polygons.find(m_outputKeyList[position]);
  return found == m_polygons.end() ? nullptr : &found->second;
}

VertexLoop TessellationMesh::outerLoop(std::uint32_t position) const {
  const MeshPolygon* polygon = outputPolygon(position);
  return polygon ? polygon->outerLoop() : VertexLoop();
}

VkArray<VertexLoop> TessellationMesh::holeLoops(std::uint32_t position) const {
  const MeshPolygon* polygon = outputPolygon(position);
  return polygon ? polygon->holes() : VkArray<VertexLoop>();
}

void TessellationMesh::addOutputPolygon(std::int32_t key) {
  m_outputKeySet.insert(key);
  m_outputKeyList.append(key);
}

double edgeLength(const MeshEdge& edge, const VertexTable& vertices) {
  return vertices.at(edge.from).distanceTo(vertices.at(edge.to));
}

}  // namespace WQ_IFCEXPORT
