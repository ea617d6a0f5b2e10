#pragma once
// The records the merging of a triangle mesh works on: a directed edge
// between two vertex keys, and a polygon over the mesh's vertex table (an
// outer loop, hole loops, its edges numbered in loop order and found again by
// their ends, and its unit normal).

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "ge/vk_ge_point3d.h"
#include "ge/vk_ge_vector3d.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

using VertexLoop = VkArray<std::int32_t>;
using VertexTable = std::map<std::int32_t, VkGePoint3d>;

struct MeshEdge {
  std::int32_t from = -1;
  std::int32_t to = -1;

  MeshEdge reversed() const { return {to, from}; }
  // Same ends in the same direction, or, when undirected, in either.
  static bool equals(const MeshEdge& a, const MeshEdge& b, bool undirected);
  bool operator==(const MeshEdge& other) const { return equals(*this, other, false); }
};

// Hash of a directed edge, (from + 713) * 31 + to in 64 bits: the edge and
// its reverse hash apart.
struct DirectedEdgeHash {
  std::size_t operator()(const MeshEdge& edge) const;
};

// Maps each directed edge of one or more triangles to a value (its owner).
template <class Value>
using DirectedEdgeMap = std::unordered_map<MeshEdge, Value, DirectedEdgeHash>;

class MeshPolygon {
 public:
  MeshPolygon() = default;
  // The triangle of three keys; its normal from those of its corners the
  // table holds.
  static MeshPolygon fromTriangle(const VertexLoop& keys, const VertexTable& vertices);
  // loops[0] the outer loop, the others holes, their edges numbered after
  // the outer loop's in order; no loops give an empty record.
  static MeshPolygon fromLoops(const VkArray<VertexLoop>& loops, const VertexTable& vertices);

  // Enters the loop's edges, the closing one last, under the numbers start,
  // start + 1, ...; a number or a directed edge already there keeps its
  // entry.
  void addLoopEdges(const VertexLoop& loop, std::int32_t start);
  // Turns the edges round (rebuilt from the outer loop read backwards); the
  // loops themselves stay as they are.
  void reverse();
  // The number of the directed edge, -1 when the record lacks it.
  std::int32_t edgeIndex(const MeshEdge& edge) const;
  // The normal is usable (not zero-length).
  bool isValid() const;

  const VertexLoop& outerLoop() const { return m_outer; }
  const VkArray<VertexLoop>& holes() const { return m_holes; }
  const std::map<std::int32_t, MeshEdge>& edges() const { return m_edges; }
  const VkGeVector3d& normal() const { return m_normal; }

  friend void renumberPolygonVertices(MeshPolygon& polygon, const VertexLoop& removed);

 private:
  VertexLoop m_outer;
  VkArray<VertexLoop> m_holes;
  std::map<std::int32_t, MeshEdge> m_edges;
  DirectedEdgeMap<std::int32_t> m_edgeIndex;
  VkGeVector3d m_normal;
};

// Lowers every vertex key of the record's loops and edges by the number of
// removed keys (sorted ascending) at or below it. The edge index is left
// behind: nothing looks edges up once the vertices are renumbered.
void renumberPolygonVertices(MeshPolygon& polygon, const VertexLoop& removed);

// The unit normal of a closed point sequence: for three points the cross
// product of their two edges, else Newell's sum; zero-length stays as it is.
VkGeVector3d polygonNormal(const VkArray<VkGePoint3d>& points);

}  // namespace WQ_IFCEXPORT
