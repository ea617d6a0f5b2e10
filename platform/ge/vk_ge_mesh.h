#pragma once
// Triangle meshes. VkGeMesh holds the vertices; VkGeTrMesh adds triangles,
// each a record whose first three entries (tr) are 0-based vertex indices in
// counter-clockwise order seen from the side the mesh faces. The arrays are
// copy-on-write: copying a mesh shares them until one copy changes.

#include <cstdint>

#include "ge/vk_ge_extents3d.h"
#include "kernel/vk_array.h"

namespace GeMesh {

struct VkGeTr {
  std::int32_t tr[3];
  bool operator==(const VkGeTr& o) const { return tr[0] == o.tr[0] && tr[1] == o.tr[1] && tr[2] == o.tr[2]; }
};

class VkGeMesh {
 public:
  const VkArray<VkGePoint3d>& vertices() const { return m_vertices; }
  VkArray<VkGePoint3d>& vertices() { return m_vertices; }
  // The box of the vertices; invalid for a mesh without vertices.
  VkGeExtents3d getExtents() const;

 protected:
  VkArray<VkGePoint3d> m_vertices;
};

class VkGeTrMesh : public VkGeMesh {
 public:
  const VkArray<VkGeTr>& triangles() const { return m_triangles; }
  VkArray<VkGeTr>& triangles() { return m_triangles; }
  // Index of the new vertex / triangle.
  std::int32_t addVertex(const VkGePoint3d& point);
  std::int32_t addTriangle(std::int32_t a, std::int32_t b, std::int32_t c);

  void clear();
  // Adds the other mesh's vertices after this one's and its triangles with
  // their indices shifted accordingly (no vertex is merged).
  void append(const VkGeTrMesh& other);
  // The summed area of the triangles.
  double area() const;

 private:
  VkArray<VkGeTr> m_triangles;
};

}  // namespace GeMesh
