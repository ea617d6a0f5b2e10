#pragma once
// The mesh a tessellated body is written from: the source triangles (the face
// meshes of a B-rep, a triangle mesh, or the facets of a poly mesh), the
// vertex table that the face set's point list is written from, the table of
// polygon records the merging of the triangles fills, and the keys of the
// polygons chosen for output, in output order. Points are in the coordinates
// of the source node (no node transform, no unit scaling).

#include <cstdint>
#include <map>
#include <set>

#include "ge/vk_ge_matrix3d.h"
#include "ge/vk_ge_mesh.h"
#include "geometry/placed_geometry_node.h"
#include "geometry/poly_mesh_points.h"
#include "kernel/vk_array.h"
#include "representation/mesh_polygon.h"

namespace WQ_IFCEXPORT {

using PolygonTable = std::map<std::int32_t, MeshPolygon>;

class TessellationMesh {
 public:
  // The poly mesh's facets are the source (each a fan of triangles from its
  // first point); its points are the vertices. A node whose mesh cannot be read gives no
  // vertices and no facets.
  static TessellationMesh fromPolyMeshNode(const PlacedMesh& mesh);
  // The face meshes of the solid's active faces at the run's level of detail,
  // one after the other, sharing the points within the merge tolerance; a
  // face the database cannot mesh adds nothing.
  static TessellationMesh fromBrep(const VkHvGeometry& solid);
  // The triangles of the mesh (its arrays shared until one side changes).
  static TessellationMesh fromTriangleMesh(const GeMesh::VkGeTrMesh& triangles);

  // Back to the state after construction: no polygons, no output, next key
  // 0, and the vertex table numbering the source points 0, 1, 2, ...
  void reset();

  std::int32_t polygonCount() const { return static_cast<std::int32_t>(m_outputKeySet.size()); }
  // The loops of the output polygon at the position; empty past the end of
  // a non-empty output. Position 0 of an empty output throws
  // VkError_InvalidIndex.
  VertexLoop outerLoop(std::uint32_t position) const;
  VkArray<VertexLoop> holeLoops(std::uint32_t position) const;
  // Callers add a key only once.
  void addOutputPolygon(std::int32_t key);

  const GeMesh::VkGeTrMesh& triangleMesh() const { return m_triangles; }
  const PlacedMesh& sourceNode() const { return m_source; }
  bool isFacetMode() const { return m_facetMode; }
  const VkArray<VkGePoint3d>& facetPoints() const { return m_facetPoints; }
  const MeshFacets& facets() const { return m_facets; }

  // The source triangles as three vertex keys each: the triangles of the
  // triangle mesh, or every facet as a fan from its first key (a facet of
  // fewer than three throws VkError_InvalidIndex).
  VkArray<VertexLoop> sourceTriangles() const;
  // The number of source points: of the triangle mesh, or of the facets.
  std::int32_t sourcePointCount() const;

  const VertexTable& vertexTable() const { return m_vertices; }
  VertexTable& vertexTable() { return m_vertices; }
  const PolygonTable& polygonTable() const { return m_polygons; }
  PolygonTable& polygonTable() { return m_polygons; }
  const std::set<std::int32_t>& outputKeySet() const { return m_outputKeySet; }
  const VkArray<std::int32_t>& outputKeyList() const { return m_outputKeyList; }
  // The key for the next new polygon; every call uses one up.
  std::int32_t takeNextKey() { return m_nextKey++; }

 private:
  TessellationMesh() = default;
  const MeshPolygon* outputPolygon(std::uint32_t position) const;

  GeMesh::VkGeTrMesh m_triangles;
  PlacedMesh m_source{VkSmartPtr<VkHvGPolyMesh>(), VkGeMatrix3d::kIdentity};
  bool m_facetMode = false;
  VkArray<VkGePoint3d> m_facetPoints;
  MeshFacets m_facets;
  VertexTable m_vertices;
  std::set<std::int32_t> m_outputKeySet;
  VkArray<std::int32_t> m_outputKeyList;
  PolygonTable m_polygons;
  std::int32_t m_nextKey = 0;
};

// The distance between the edge's end points; std::out_of_range for a key
// the table lacks.
double edgeLength(const MeshEdge& edge, const VertexTable& vertices);

// Turns the mesh's triangles into polygons over its vertex table and chooses
// the output polygons. With merge, coplanar triangles that share edges are
// joined into polygons, possibly with holes, and the result is accepted only
// when the mesh's Euler characteristic is kept (false otherwise: reset the
// mesh and run again without merge); without, every triangle is a polygon of
// its own and the result is true. Either way the vertex table keeps only the
// vertices the output uses, and the polygons' keys become positions in it.
// Expects a mesh just made or reset. A triangle naming a vertex the table
// lacks throws VkError_InvalidIndex.
bool processTriangleMesh(TessellationMesh& mesh, bool merge);

}  // namespace WQ_IFCEXPORT
