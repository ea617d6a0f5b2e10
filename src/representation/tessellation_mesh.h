#pragma once
// The triangle mesh of a solid's face meshes or of a poly mesh, in the
// coordinates of its geometry node (no node transform, no unit scaling),
// with the vertex table its face sets number their points by (0, 1, 2, ...
// without gaps) and the polygon table that the merging of its triangles
// fills: each polygon an outer loop and hole loops of vertex numbers.

#include <cstdint>
#include <map>

#include "ge/vk_ge_mesh.h"
#include "geometry/placed_geometry_node.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

using VertexLoop = VkArray<std::int32_t>;

class TessellationMesh : public GeMesh::VkGeTrMesh {
 public:
  struct Polygon {
    VertexLoop outer;
    VkArray<VertexLoop> holes;
  };

  // The facets of the poly mesh, each split into a fan of triangles from its
  // first point; the mesh's points are the vertices. A mesh that cannot be
  // read gives an empty mesh.
  static TessellationMesh fromPolyMesh(const PlacedMesh& mesh);
  // The face meshes of the solid's active faces at the run's level of
  // detail, one after the other (no vertex merged); faces that cannot be
  // meshed are left out.
  static TessellationMesh fromSolid(const PlacedSolid& solid);

  const std::map<std::int32_t, VkGePoint3d>& vertexTable() const { return m_vertexTable; }
  unsigned polygonCount() const { return m_polygons.size(); }
  // The vertex numbers of the polygon's outer loop, in loop order; empty for
  // a number outside the table.
  VertexLoop polygonOuterLoop(unsigned polygon) const;
  // The vertex-number lists of its holes; empty without holes or for a
  // number outside the table.
  VkArray<VertexLoop> polygonHoleLoops(unsigned polygon) const;
  void addPolygon(const Polygon& polygon) { m_polygons.append(polygon); }

  // Empties the polygon table and numbers the mesh's own vertices again.
  static void reset(TessellationMesh& mesh);

 private:
  void buildVertexTable();

  std::map<std::int32_t, VkGePoint3d> m_vertexTable;
  VkArray<Polygon> m_polygons;
};

// Merges the mesh's triangles into polygons and fills its polygon table;
// withPrePass runs the merging's pre-pass first. True on success.
bool processTriangleMesh(TessellationMesh& mesh, bool withPrePass);

}  // namespace WQ_IFCEXPORT
