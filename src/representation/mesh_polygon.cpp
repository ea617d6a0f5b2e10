/*
 * Builds and edits the polygon records of the triangle merging. Both factories store the loops,
 * enter their edges in a table by number and in an index by ends, and take the normal from the
 * outer loop's points. The two edge containers are filled together and emptied together, so an
 * edge found by its ends leads to its place in the table. Renumbering comes last, because it
 * changes the keys in the loops and the table only.
 */
#include "representation/mesh_polygon.h"

#include <algorithm>

namespace WQ_IFCEXPORT {

bool MeshEdge::equals(const MeshEdge& a, const MeshEdge& b, bool undirected) {
  // Edges 3 to 5 and 5 to 3 are equal only when undirected. The equality operator asks for the
  // directed form, which suits the hash of the edge maps, where direction counts as well.
  if (a.from == b.from && a.to == b.to) return true;
  return undirected && a.from == b.to && a.to == b.from;
}

std::size_t DirectedEdgeHash::operator()(const MeshEdge& edge) const {
  // Widened before the arithmetic so that large keys cannot overflow 32 bits. Edge 2 to 5 gives
  // 715 * 31 + 5 = 22170, its reverse 718 * 31 + 2 = 22260.
  const std::int64_t hash =
      (static_cast<std::int64_t>(edge.from) + 713) * 31 + static_cast<std::int64_t>(edge.to);
  return static_cast<std::size_t>(hash);
}

namespace {

VkArray<VkGePoint3d> pointsOf(const VertexLoop& keys, const VertexTable& vertices) {
  VkArray<VkGePoint3d> points;
  for (const std::int32_t key : keys) {
    const auto found = vertices.find(key);
    // A key without a point is skipped. A triangle left with two points then goes through the
    // general sum below, where the two terms cancel and the normal has no length.
    if (found != vertices.end()) points.append(found->second);
  }
  return points;
}

}  // namespace

MeshPolygon MeshPolygon::fromTriangle(const VertexLoop& keys, const VertexTable& vertices) {
  MeshPolygon polygon;
  polygon.m_outer = keys;
  polygon.addLoopEdges(keys, 0);
  polygon.m_normal = polygonNormal(pointsOf(keys, vertices));
  return polygon;
}

MeshPolygon MeshPolygon::fromLoops(const VkArray<VertexLoop>& loops, const VertexTable& vertices) {
  MeshPolygon polygon;
  if (loops.isEmpty()) return polygon;
  polygon.m_outer = loops.first();
  polygon.addLoopEdges(polygon.m_outer, 0);
  for (VkArray<VertexLoop>::size_type k = 1; k < loops.size(); ++k) {
    polygon.m_holes.append(loops[k]);
    // The table's size is the next free number: after an outer loop of 4 edges (0 to 3), a hole of
    // 3 edges gets 4 to 6.
    polygon.addLoopEdges(loops[k], static_cast<std::int32_t>(polygon.m_edges.size()));
  }
  polygon.m_normal = polygonNormal(pointsOf(polygon.m_outer, vertices));
  return polygon;
}

// The index numbers follow the edge-table numbers (start + position) rather
// than the index's own count, so that a loop repeating a directed edge cannot
// shift the index of every later edge away from its table entry.
void MeshPolygon::addLoopEdges(const VertexLoop& loop, std::int32_t start) {
  const VertexLoop::size_type n = loop.size();
  for (VertexLoop::size_type k = 0; k < n; ++k) {
    // The remainder closes the loop: keys 7, 8, 9 give 7 to 8, 8 to 9 and 9 to 7.
    const MeshEdge edge{loop[k], loop[(k + 1) % n]};
    const std::int32_t number = start + static_cast<std::int32_t>(k);
    m_edges.emplace(number, edge);
    m_edgeIndex.emplace(edge, number);
  }
}

void MeshPolygon::reverse() {
  VertexLoop backwards(m_outer.size());
  for (auto key = m_outer.asVector().rbegin(); key != m_outer.asVector().rend(); ++key)
    backwards.append(*key);
  // Both containers must be emptied first, since entering an edge does not overwrite a number
  // already taken. Loop 1, 2, 3 then yields 3 to 2, 2 to 1 and 1 to 3.
  m_edges.clear();
  m_edgeIndex.clear();
  addLoopEdges(backwards, 0);
}

std::int32_t MeshPolygon::edgeIndex(const MeshEdge& edge) const {
  const auto found = m_edgeIndex.find(edge);
  return found == m_edgeIndex.end() ? -1 : found->second;
}

bool MeshPolygon::isValid() const {
  return !m_normal.isZeroLength(VkGeContext::gTol);
}

void renumberPolygonVertices(MeshPolygon& polygon, const VertexLoop& removed) {
  const auto lowered = [&removed](std::int32_t key) {
    // The search needs the removed keys in ascending order. With 2 and 5 removed, key 3 becomes 2
    // and key 7 becomes 5.
    const auto past = std::upper_bound(removed.begin(), removed.end(), key);
    return key - static_cast<std::int32_t>(past - removed.begin());
  };
  for (std::int32_t& key : polygon.m_outer) key = lowered(key);
  for (VertexLoop& hole : polygon.m_holes) {
    for (std::int32_t& key : hole) key = lowered(key);
  }
  for (auto& [number, edge] : polygon.m_edges) edge = {lowered(edge.from), lowered(edge.to)};
}

VkGeVector3d polygonNormal(const VkArray<VkGePoint3d>& points) {
  VkGeVector3d normal;
  if (points.size() == 3) {
    normal = (points[1] - points[0]).cross(points[2] - points[1]);
  } else {
    // Summing over all sides also copes with concave outlines and with corners lying on a straight
    // line, where a single cross product could mislead. The unit square run counterclockwise in
    // the xy plane sums to z = 2, twice its area, before normalizing.
    for (VkArray<VkGePoint3d>::size_type i = 0; i < points.size(); ++i) {
      const VkGePoint3d& a = points[i];
      const VkGePoint3d& b = points[(i + 1) % points.size()];
      normal.x += (a.y - b.y) * (a.z + b.z);
      normal.y += (a.z - b.z) * (a.x + b.x);
      normal.z += (a.x - b.x) * (a.y + b.y);
    }
  }
  return normal.normalize(VkGeContext::gTol);
}

}  // namespace WQ_IFCEXPORT
