#include "representation/triangle_mesh_merge.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "representation/mesh_euler_characteristic.h"
#include "representation/mesh_vertex_cleanup.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr double kSameNormal = 1e-6;

bool sameNormal(const VkGeVector3d& a, const VkGeVector3d& b) {
  return std::fabs(a.x - b.x) <= kSameNormal && std::fabs(a.y - b.y) <= kSameNormal &&
         std::fabs(a.z - b.z) <= kSameNormal;
}

std::uint64_t fnv1a(double value) {
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  return hash;
}

double roundedToSixDecimals(double component) {
  const double rounded = std::floor(component * 1e6 + 0.5) / 1e6;
  return rounded == 0.0 ? 0.0 : rounded;
}

// The triangle keys grouped by normal, groups in the order their first
// triangle was met. A group is found by the hash of its normal and then by
// the normal within 1e-6, so normals that round apart stay apart.
class NormalGroups {
 public:
  // Each key once (a look-up, not a walk of the group).
  void add(const VkGeVector3d& normal, std::int32_t key) {
    if (!m_added.insert(key).second) return;
    groupOf(normal).append(key);
  }
  const std::vector<VkArray<std::int32_t>>& groups() const { return m_keys; }

 private:
  VkArray<std::int32_t>& groupOf(const VkGeVector3d& normal) {
    std::vector<std::size_t>& candidates = m_byHash[normalKeyHash(normal)];
    for (const std::size_t position : candidates) {
      if (sameNormal(m_normals[position], normal)) return m_keys[position];
    }
    candidates.push_back(m_keys.size());
    m_normals.push_back(normal);
    m_keys.emplace_back();
    return m_keys.back();
  }

  std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_byHash;
  std::unordered_set<std::int32_t> m_added;
  std::vector<VkGeVector3d> m_normals;
  std::vector<VkArray<std::int32_t>> m_keys;
};

using EdgeRun = std::vector<MeshEdge>;

double perimeter(const EdgeRun& loop, const VertexTable& vertices) {
  double length = 0.0;
  for (const MeshEdge& edge : loop) length += edgeLength(edge, vertices);
  return length;
}

// The vertex lists of the loops (each edge's start), loops of fewer than
// three vertices dropped, the loop of the greatest perimeter first (the
// earlier of equals) as the outer one.
VkArray<VertexLoop> vertexLists(std::vector<EdgeRun> loops, const VertexTable& vertices) {
  std::size_t longest = 0;
  double longestPerimeter = -1.0;
  for (std::size_t k = 0; k < loops.size(); ++k) {
    if (loops[k].size() < 3) continue;
    const double length = perimeter(loops[k], vertices);
    if (length > longestPerimeter) {
      longest = k;
      longestPerimeter = length;
    }
  }
  if (longest > 0) std::rotate(loops.begin(), loops.begin() + longest, loops.begin() + longest + 1);
  VkArray<VertexLoop> lists;
  for (const EdgeRun& loop : loops) {
    if (loop.size() < 3) continue;
    VertexLoop list(static_cast<VertexLoop::size_type>(loop.size()));
    for (const MeshEdge& edge : loop) list.append(edge.from);
    lists.append(list);
  }
  return lists;
}

// The outline of a region of polygons: the edges of its members whose
// reverse no member has (each pair of an edge and its reverse cancels),
// chained into closed loops in the order the members list them. Every
// step is one look-up, so the outline costs what its edges number.
std::vector<EdgeRun> regionOutline(const TessellationMesh& mesh, const std::vector<std::int32_t>& members) {
  std::vector<MeshEdge> edges;
  DirectedEdgeMap<std::int32_t> unmatched;  // edge -> how many wait for their reverse
  for (const std::int32_t key : members) {
    for (const auto& [position, edge] : mesh.polygonTable().at(key).edges()) {
      const auto reverse = unmatched.find(edge.reversed());
      if (reverse != unmatched.end() && reverse->second > 0) {
        --reverse->second;
      } else {
        ++unmatched[edge];
      }
      edges.push_back(edge);
    }
  }
  // The edges that stay, in order, and the ones that leave each vertex.
  std::vector<MeshEdge> outline;
  for (const MeshEdge& edge : edges) {
    auto left = unmatched.find(edge);
    if (left == unmatched.end() || left->second == 0) continue;
    --left->second;
    outline.push_back(edge);
  }
  std::unordered_map<std::int32_t, std::vector<std::size_t>> leaving;
  for (std::size_t k = outline.size(); k-- > 0;) leaving[outline[k].from].push_back(k);
  std::vector<bool> used(outline.size(), false);
  std::vector<EdgeRun> loops;
  for (std::size_t start = 0; start < outline.size(); ++start) {
    if (used[start]) continue;
    EdgeRun loop;
    std::size_t k = start;
    while (true) {
      used[k] = true;
      loop.push_back(outline[k]);
      if (outline[k].to == outline[start].from) break;
      std::vector<std::size_t>& next = leaving[outline[k].to];
      while (!next.empty() && used[next.back()]) next.pop_back();
      if (next.empty()) break;
      k = next.back();
      next.pop_back();
    }
    loops.push_back(std::move(loop));
  }
  return loops;
}

// The regions of a group: each grows from the first triangle left across
// the shared edges of its members, breadth first, until no member has a
// neighbour across an edge; it is then one polygon of its outline. Each
// triangle is visited once and each edge looked up once, so a group costs
// what its triangles number, however large its regions grow.
class RegionGrowth {
 public:
  RegionGrowth(TessellationMesh& mesh, const VkArray<std::int32_t>& group, VkArray<std::int32_t>& result)
      : m_mesh(mesh), m_group(group), m_result(result) {}

  void run() {
    m_result.clear();
    for (const std::int32_t key : m_group) {
      if (registerTriangleEdges(m_mesh, m_table, key)) m_open.insert(key);
    }
    for (const std::int32_t key : m_group) {
      if (m_open.count(key)) growFrom(key);
    }
    // Triangles whose edges could not be entered stay polygons of their own.
    for (const std::int32_t key : m_group) {
      if (!m_taken.count(key)) m_result.append(key);
    }
  }

 private:
  const MeshPolygon& polygon(std::int32_t key) const { return m_mesh.polygonTable().at(key); }

  void take(std::int32_t key, std::vector<std::int32_t>& members) {
    m_open.erase(key);
    m_taken.insert(key);
    members.push_back(key);
  }

  // The open polygon across the edge; one that runs along it the same way
  // lies against the region's orientation and is turned round first.
  std::int32_t neighbourAcross(const MeshEdge& edge, std::int32_t owner) {
    auto across = m_table.find(edge.reversed());
    if (across != m_table.end() && across->second.second != owner && m_open.count(across->second.second))
      return across->second.second;
    const auto alongside = m_table.find(edge);
    if (alongside == m_table.end() || alongside->second.second == owner ||
        !m_open.count(alongside->second.second))
      return -1;
    const std::int32_t key = alongside->second.second;
    unregister(key);
    m_mesh.polygonTable()[key].reverse();
    registerTriangleEdges(m_mesh, m_table, key);
    across = m_table.find(edge.reversed());
    return across != m_table.end() && across->second.second == key ? key : -1;
  }

  void unregister(std::int32_t key) {
    for (const auto& [position, edge] : polygon(key).edges()) {
      const auto entry = m_table.find(edge);
      if (entry != m_table.end() && entry->second.second == key) m_table.erase(entry);
    }
  }

  void growFrom(std::int32_t first) {
    std::vector<std::int32_t> members;
    take(first, members);
    for (std::size_t next = 0; next < members.size(); ++next) {
      const std::int32_t key = members[next];
      // A copy: turning a neighbour may change the table's records.
      const std::map<std::int32_t, MeshEdge> edges = polygon(key).edges();
      for (const auto& [position, edge] : edges) {
        const std::int32_t neighbour = neighbourAcross(edge, key);
        if (neighbour >= 0) take(neighbour, members);
      }
    }
    if (members.size() == 1) {
      m_result.append(first);
      return;
    }
    const VertexTable& vertices = m_mesh.vertexTable();
    MeshPolygon joined =
        MeshPolygon::fromLoops(vertexLists(regionOutline(m_mesh, members), vertices), vertices);
    if (!joined.isValid()) {
      // An outline without a usable normal is declined: its triangles stay
      // polygons of their own, so none is lost.
      for (const std::int32_t key : members) m_result.append(key);
      return;
    }
    // The seed's record stays; the triangles joined to it are gone.
    for (std::size_t k = 1; k < members.size(); ++k) m_mesh.polygonTable().erase(members[k]);
    const std::int32_t newKey = m_mesh.takeNextKey();
    m_mesh.polygonTable().emplace(newKey, std::move(joined));
    m_result.append(newKey);
  }

  TessellationMesh& m_mesh;
  const VkArray<std::int32_t>& m_group;
  VkArray<std::int32_t>& m_result;
  GroupEdgeTable m_table;
  std::unordered_set<std::int32_t> m_open;
  std::unordered_set<std::int32_t> m_taken;
};

void requireVertices(const VertexTable& vertices, const VertexLoop& triangle) {
  for (const std::int32_t key : triangle) {
    if (!vertices.count(key)) throw VkError_InvalidIndex();
  }
}

}  // namespace

std::uint64_t normalKeyHash(const VkGeVector3d& normal) {
  return fnv1a(roundedToSixDecimals(normal.x)) ^ fnv1a(roundedToSixDecimals(normal.y)) ^
         fnv1a(roundedToSixDecimals(normal.z));
}

bool registerTriangleEdges(const TessellationMesh& mesh, GroupEdgeTable& table, std::int32_t key) {
  std::vector<MeshEdge> entered;
  try {
    entered.reserve(3);
    for (const auto& [position, edge] : mesh.polygonTable().at(key).edges()) {
      if (table.emplace(edge, std::make_pair(position, key)).second) entered.push_back(edge);
    }
  } catch (const std::bad_alloc&) {
    for (const MeshEdge& edge : entered) table.erase(edge);
    return false;
  }
  return true;
}

void buildRegionPolygons(TessellationMesh& mesh, VkArray<std::int32_t> group, VkArray<std::int32_t>& result) {
  RegionGrowth(mesh, group, result).run();
}

bool processTriangleMesh(TessellationMesh& mesh, bool merge) {
  const std::int32_t before = merge ? computeEulerCharacteristic(mesh) : 0;
  NormalGroups groups;
  for (const VertexLoop& triangle : mesh.sourceTriangles()) {
    requireVertices(mesh.vertexTable(), triangle);
    const std::int32_t key = mesh.takeNextKey();
    MeshPolygon record = MeshPolygon::fromTriangle(triangle, mesh.vertexTable());
    groups.add(record.normal(), key);
    mesh.polygonTable().emplace(key, std::move(record));
  }
  for (const VkArray<std::int32_t>& group : groups.groups()) {
    VkArray<std::int32_t> chosen = group;
    if (merge && group.size() > 1) buildRegionPolygons(mesh, group, chosen);
    for (const std::int32_t key : chosen) {
      if (!mesh.outputKeySet().count(key)) mesh.addOutputPolygon(key);
    }
  }
  removeUnusedVertices(mesh);
  return !merge || computeEulerCharacteristic(mesh) == before;
}

}  // namespace WQ_IFCEXPORT
