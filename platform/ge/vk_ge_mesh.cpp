/*
 * Fills, joins and measures triangle meshes whose triangles refer to vertices by index, so the
 * order of the vertex array must not change once triangles use it.
 */
#include "ge/vk_ge_mesh.h"

namespace GeMesh {

VkGeExtents3d VkGeMesh::getExtents() const {
  return VkGeExtents3d().addPoints(m_vertices);
}

std::int32_t VkGeTrMesh::addVertex(const VkGePoint3d& point) {
  return static_cast<std::int32_t>(m_vertices.append(point));
}

// The indices are stored as given, without a check against the vertex count.
std::int32_t VkGeTrMesh::addTriangle(std::int32_t a, std::int32_t b, std::int32_t c) {
  return static_cast<std::int32_t>(m_triangles.append(VkGeTr{{a, b, c}}));
}

void VkGeTrMesh::clear() {
  m_vertices.clear();
  m_triangles.clear();
}

void VkGeTrMesh::append(const VkGeTrMesh& other) {
  // Taken before the vertices are added: with 4 vertices here, the other mesh's triangle (0, 1, 2)
  // becomes (4, 5, 6).
  const std::int32_t shift = static_cast<std::int32_t>(m_vertices.size());
  m_vertices.append(other.m_vertices);
  m_triangles.reserve(m_triangles.size() + other.m_triangles.size());
  for (const VkGeTr& t : other.m_triangles) addTriangle(t.tr[0] + shift, t.tr[1] + shift, t.tr[2] + shift);
}

double VkGeTrMesh::area() const {
  double sum = 0.0;
  for (const VkGeTr& t : m_triangles) {
    const VkGePoint3d& a = m_vertices[t.tr[0]];
    // The cross product's length is twice the triangle's area, so legs of 3 and 4 at a right angle
    // give 12 / 2 = 6, and a collapsed triangle adds 0.
    sum += 0.5 * (m_vertices[t.tr[1]] - a).cross(m_vertices[t.tr[2]] - a).length();
  }
  return sum;
}

}  // namespace GeMesh
