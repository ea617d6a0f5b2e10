#include "representation/triangle_mesh_merge.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <set>
#include <unordered_map>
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
  void add(const VkGeVector3d& normal, std::int32_t key) {
    VkArray<std::int32_t>& group = groupOf(normal);
    if (!group.contains(key)) group.append(key);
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
  std::vector<VkGeVector3d> m_normals;
  std::vector<VkArray<std::int32_t>> m_keys;
};

using EdgeRun = std::vector<MeshEdge>;

double perimeter(const EdgeRun& loop, const VertexTable& vertices) {
  double length = 0.0;
  for (const MeshEdge& edge : loop) length += edgeLength(edge, vertices);
  return length;
}

// The boundary left when the neighbour joins the region across the region's
// edge i and its own edge s, cut into runs of chained edges, in the order:
// the region's edges before i, the neighbour's after s and before s, the
// region's after i; every edge the two share is left out.
std::vector<EdgeRun> boundaryRuns(const MeshPolygon& region, std::int32_t i, const MeshPolygon& neighbour,
                                  std::int32_t s) {
  const std::int32_t m = static_cast<std::int32_t>(region.edges().size());
  const std::int32_t n = static_cast<std::int32_t>(neighbour.edges().size());
  std::vector<bool> regionShared(m, false);
  std::vector<bool> neighbourShared(n, false);
  regionShared[i] = true;
  neighbourShared[s] = true;
  for (std::int32_t j = 0; j < n; ++j) {
    if (j == s) continue;
    const std::int32_t k = region.edgeIndex(neighbour.edges().at(j).reversed());
    if (k < 0 || k >= m) continue;
    regionShared[k] = true;
    neighbourShared[j] = true;
  }
  std::vector<EdgeRun> runs;
  const auto take = [&runs](const MeshPolygon& polygon, const std::vector<bool>& shared, std::int32_t from,
                            std::int32_t to) {
    for (std::int32_t k = from; k < to; ++k) {
      if (shared[k]) continue;
      const MeshEdge& edge = polygon.edges().at(k);
      if (runs.empty() || runs.back().back().to != edge.from) runs.emplace_back();
      runs.back().push_back(edge);
    }
  };
  take(region, regionShared, 0, i);
  take(neighbour, neighbourShared, s + 1, n);
  take(neighbour, neighbourShared, 0, s);
  take(region, regionShared, i + 1, m);
  return runs;
}

// Each loop is the first remaining run with the runs that continue it joined
// behind it until it closes (at least one join is tried); the loop with the
// greatest perimeter goes first (the earlier of equals).
std::vector<EdgeRun> closedLoops(std::vector<EdgeRun> runs, const VertexTable& vertices) {
  std::vector<EdgeRun> loops;
  while (runs.size() > 1) {
    EdgeRun loop = std::move(runs.front());
    runs.erase(runs.begin());
    do {
      auto next = runs.begin();
      while (next != runs.end() && next->front().from != loop.back().to) ++next;
      if (next == runs.end()) break;
      loop.insert(loop.end(), next->begin(), next->end());
      runs.erase(next);
    } while (loop.back().to != loop.front().from);
    loops.push_back(std::move(loop));
  }
  if (!runs.empty()) loops.push_back(std::move(runs.front()));
  std::size_t longest = 0;
  double longestPerimeter = -1.0;
  for (std::size_t k = 0; k < loops.size(); ++k) {
    const double length = perimeter(loops[k], vertices);
    if (length > longestPerimeter) {
      longest = k;
      longestPerimeter = length;
    }
  }
  if (longest > 0) std::rotate(loops.begin(), loops.begin() + longest, loops.begin() + longest + 1);
  return loops;
}

// The vertex lists of the loops (each edge's start), loops of fewer than
// three vertices dropped.
VkArray<VertexLoop> vertexLists(const std::vector<EdgeRun>& loops) {
  VkArray<VertexLoop> lists;
  for (const EdgeRun& loop : loops) {
    if (loop.size() < 3) continue;
    VertexLoop list(static_cast<VertexLoop::size_type>(loop.size()));
    for (const MeshEdge& edge : loop) list.append(edge.from);
    lists.append(list);
  }
  return lists;
}

// One region growing across the shared edges of the triangles of a group.
class RegionGrowth {
 public:
  RegionGrowth(TessellationMesh& mesh, VkArray<std::int32_t> group, VkArray<std::int32_t>& result)
      : m_mesh(mesh), m_group(std::move(group)), m_result(result) {}

  void run() {
    m_result.clear();
    m_regionKey = m_group.first();
    m_region = &polygon(m_regionKey);
    m_group.removeAt(0);
    const VkArray<std::int32_t> members = m_group;
    for (const std::int32_t key : members) {
      if (!registerTriangleEdges(m_mesh, m_table, key)) m_group.remove(key);
    }
    bool regionOpen = true;
    while (!m_group.isEmpty()) {
      const Pass pass = scan();
      const std::int32_t newKey = m_mesh.takeNextKey();
      if (pass == Pass::kMerged) {
        // A grown region is superseded by the next: its record would only
        // hold memory (a region of n triangles would leave n copies of
        // itself behind).
        if (m_regionGrown) m_mesh.polygonTable().erase(m_regionKey);
        m_region = &m_mesh.polygonTable().emplace(newKey, std::move(m_merged)).first->second;
        m_regionKey = newKey;
        m_regionGrown = true;
        continue;
      }
      if (pass == Pass::kDeclined) continue;
      m_result.append(m_regionKey);
      if (m_group.isEmpty()) {
        regionOpen = false;
        break;
      }
      startRegion(m_group.first());
    }
    if (regionOpen) m_result.append(m_regionKey);
    appendUnmergedTriangles();
  }

 private:
  enum class Pass { kNoNeighbour, kMerged, kDeclined };

  const MeshPolygon& polygon(std::int32_t key) const { return m_mesh.polygonTable().at(key); }

  void startRegion(std::int32_t key) {
    m_region = &polygon(key);
    m_regionGrown = false;
    unregister(key);
    m_regionKey = key;
    m_group.remove(key);
  }

  // Takes out the table entries the triangle's own edges made.
  void unregister(std::int32_t key) {
    for (const auto& [position, edge] : polygon(key).edges()) {
      const auto entry = m_table.find(edge);
      if (entry != m_table.end() && entry->second.second == key) m_table.erase(entry);
    }
  }

  // The region's edges in order; the first with a triangle across it merges.
  Pass scan() {
    const std::int32_t edgeCount = static_cast<std::int32_t>(m_region->edges().size());
    for (std::int32_t i = 0; i < edgeCount; ++i) {
      const MeshEdge edge = m_region->edges().at(i);
      auto across = m_table.find(edge.reversed());
      if (across == m_table.end()) {
        const auto alongside = m_table.find(edge);
        if (alongside == m_table.end()) continue;
        across = turnNeighbour(alongside->second.second, edge);
        if (across == m_table.end()) continue;
      }
      const auto [position, neighbour] = across->second;
      return merge(i, neighbour, position);
    }
    return Pass::kNoNeighbour;
  }

  // A triangle that runs along the region's edge in the same direction lies
  // against the region's orientation: its record is turned round and its
  // edges entered again, so that the shared edge is found reversed and the
  // merge loses it. When that does not find it either, the triangle leaves
  // the group and stays a polygon of its own unless a later region takes it.
  GroupEdgeTable::iterator turnNeighbour(std::int32_t key, const MeshEdge& edge) {
    unregister(key);
    MeshPolygon turned = polygon(key);
    turned.reverse();
    m_mesh.polygonTable()[key] = turned;
    if (!registerTriangleEdges(m_mesh, m_table, key)) return m_table.end();
    const auto across = m_table.find(edge.reversed());
    if (across == m_table.end()) m_group.remove(key);
    return across;
  }

  // Joins the neighbour to the region across the region's edge i and the
  // neighbour's edge s. A join whose outline has no usable normal (all its
  // loops dropped, or degenerate) is declined: the neighbour then stays a
  // polygon of its own, so no triangle is lost and no output key lacks its
  // record.
  Pass merge(std::int32_t i, std::int32_t neighbourKey, std::int32_t s) {
    const MeshPolygon& neighbour = polygon(neighbourKey);
    const VertexTable& vertices = m_mesh.vertexTable();
    MeshPolygon joined = MeshPolygon::fromLoops(
        vertexLists(closedLoops(boundaryRuns(*m_region, i, neighbour, s), vertices)), vertices);
    unregister(neighbourKey);
    m_group.remove(neighbourKey);
    if (!joined.isValid()) {
      m_result.append(neighbourKey);
      return Pass::kDeclined;
    }
    m_mesh.polygonTable().erase(neighbourKey);
    m_merged = std::move(joined);
    return Pass::kMerged;
  }

  // Triangles that left the group without being merged still hold entries.
  void appendUnmergedTriangles() {
    std::set<std::int32_t> keys;
    for (const auto& [edge, owner] : m_table) keys.insert(owner.second);
    for (const std::int32_t key : keys) m_result.append(key);
  }

  TessellationMesh& m_mesh;
  VkArray<std::int32_t> m_group;
  VkArray<std::int32_t>& m_result;
  GroupEdgeTable m_table;
  // The region's record in the polygon table, which no pass changes; a
  // merge's new region replaces it.
  const MeshPolygon* m_region = nullptr;
  std::int32_t m_regionKey = -1;
  bool m_regionGrown = false;
  MeshPolygon m_merged;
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
  RegionGrowth(mesh, std::move(group), result).run();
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
