#include "br/vk_br_face_mesher.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <set>
#include <utility>

#include "br/vk_br_face_layout.h"
#include "br/vk_br_polygon_triangulator.h"

namespace {

constexpr int kMaxRefineRounds = 12;
constexpr std::size_t kMaxTriangles = 200000;

using EdgeKey = std::pair<int, int>;
EdgeKey edgeKey(int a, int b) {
  return a < b ? EdgeKey(a, b) : EdgeKey(b, a);
}

class Refiner {
 public:
  Refiner(const VkGeSurface& surface, const VkBrMeshControl& control, VkBrFaceTriangulation& mesh,
          std::set<EdgeKey> boundary)
      : m_surface(surface), m_control(control), m_mesh(mesh), m_boundary(std::move(boundary)) {}

  void run() {
    for (int round = 0; round < kMaxRefineRounds && m_mesh.triangles.size() < kMaxTriangles; ++round) {
      std::set<EdgeKey> marked = markEdges();
      if (marked.empty()) return;
      split(marked);
    }
  }

 private:
  VkGeVector3d normalAt(int vertex) const {
    VkArray<VkGeVector3d> derivatives;
    VkGeVector3d normal;
    m_surface.evalPoint(m_mesh.uv[vertex], 1, derivatives, normal);
    return normal;
  }

  bool edgeTooCoarse(int a, int b) const {
    const VkGePoint3d &pa = m_mesh.points[a], &pb = m_mesh.points[b];
    const VkGePoint2d mid((m_mesh.uv[a].x + m_mesh.uv[b].x) * 0.5, (m_mesh.uv[a].y + m_mesh.uv[b].y) * 0.5);
    if (m_surface.evalPoint(mid).distanceTo(pa + (pb - pa) * 0.5) > m_control.deflection) return true;
    if (m_control.maxEdgeLength > 0.0 && pa.distanceTo(pb) > m_control.maxEdgeLength) return true;
    if (m_control.normalTolerance > 0.0) {
      const VkGeVector3d na = normalAt(a), nb = normalAt(b);
      if (!na.isZeroLength() && !nb.isZeroLength() && na.angleTo(nb) > m_control.normalTolerance) return true;
    }
    return false;
  }

  std::set<EdgeKey> markEdges() const {
    std::set<EdgeKey> marked;
    for (const auto& t : m_mesh.triangles) {
      int longest = -1;
      double longestLength = -1.0;
      for (int k = 0; k < 3; ++k) {
        const int a = t[k], b = t[(k + 1) % 3];
        const EdgeKey key = edgeKey(a, b);
        if (m_boundary.count(key)) continue;
        const double length = m_mesh.points[a].distanceTo(m_mesh.points[b]);
        if (length > longestLength) {
          longestLength = length;
          longest = k;
        }
        if (!marked.count(key) && edgeTooCoarse(a, b)) marked.insert(key);
      }
      // A triangle whose middle strays from the surface gets its longest inner edge cut.
      if (longest >= 0) {
        const VkGePoint2d c((m_mesh.uv[t[0]].x + m_mesh.uv[t[1]].x + m_mesh.uv[t[2]].x) / 3.0,
                            (m_mesh.uv[t[0]].y + m_mesh.uv[t[1]].y + m_mesh.uv[t[2]].y) / 3.0);
        const VkGeVector3d sum =
            m_mesh.points[t[0]].asVector() + m_mesh.points[t[1]].asVector() + m_mesh.points[t[2]].asVector();
        const VkGePoint3d centroid(sum.x / 3.0, sum.y / 3.0, sum.z / 3.0);
        if (m_surface.evalPoint(c).distanceTo(centroid) > m_control.deflection) {
          marked.insert(edgeKey(t[longest], t[(longest + 1) % 3]));
        }
      }
    }
    return marked;
  }

  int midpoint(const EdgeKey& key, std::map<EdgeKey, int>& made) {
    const auto found = made.find(key);
    if (found != made.end()) return found->second;
    const VkGePoint2d mid((m_mesh.uv[key.first].x + m_mesh.uv[key.second].x) * 0.5,
                          (m_mesh.uv[key.first].y + m_mesh.uv[key.second].y) * 0.5);
    const int index = static_cast<int>(m_mesh.points.size());
    m_mesh.uv.push_back(mid);
    m_mesh.points.push_back(m_surface.evalPoint(mid));
    made.emplace(key, index);
    return index;
  }

  // Splits each triangle along its marked edges (one, two or three), keeping
  // its sense; the shared midpoints keep the mesh free of cracks.
  void split(const std::set<EdgeKey>& marked) {
    std::map<EdgeKey, int> made;
    std::vector<std::array<int, 3>> result;
    result.reserve(m_mesh.triangles.size() * 2);
    for (const auto& t : m_mesh.triangles) {
      int mids[3];
      int count = 0;
      for (int k = 0; k < 3; ++k) {
        const EdgeKey key = edgeKey(t[k], t[(k + 1) % 3]);
        mids[k] = marked.count(key) ? midpoint(key, made) : -1;
        count += mids[k] >= 0 ? 1 : 0;
      }
      if (count == 0) {
        result.push_back(t);
      } else if (count == 3) {
        result.push_back({t[0], mids[0], mids[2]});
        result.push_back({mids[0], t[1], mids[1]});
        result.push_back({mids[2], mids[1], t[2]});
        result.push_back({mids[0], mids[1], mids[2]});
      } else {
        // Turn the triangle so that edge 0 (a, b) is cut, and edge 1 (b, c) too when two are.
        int r = 0;
        if (count == 1) {
          while (mids[r] < 0) ++r;
        } else {
          while (!(mids[r] >= 0 && mids[(r + 1) % 3] >= 0)) ++r;
        }
        const int a = t[r], b = t[(r + 1) % 3], c = t[(r + 2) % 3];
        const int mab = mids[r];
        if (count == 1) {
          result.push_back({a, mab, c});
          result.push_back({mab, b, c});
        } else {
          const int mbc = mids[(r + 1) % 3];
          result.push_back({mab, b, mbc});
          result.push_back({a, mab, mbc});
          result.push_back({a, mbc, c});
        }
      }
    }
    m_mesh.triangles = std::move(result);
  }

  const VkGeSurface& m_surface;
  const VkBrMeshControl& m_control;
  VkBrFaceTriangulation& m_mesh;
  std::set<EdgeKey> m_boundary;
};

double defaultDeflection(const VkBrFace& face) {
  VkBrFaceLayout coarse;
  if (!vkBrLayOutFace(face, VkBrSampling{}, coarse)) return 0.0;
  const VkGeExtents3d box = coarse.box();
  return box.minPoint().distanceTo(box.maxPoint()) / 100.0;
}

}  // namespace

bool vkBrTriangulateFace(const VkBrFace& face, const VkBrMeshControl& given, VkBrFaceTriangulation& result) {
  result = VkBrFaceTriangulation();
  VkBrMeshControl control = given;
  if (control.deflection <= 0.0) control.deflection = defaultDeflection(face);
  if (!(control.deflection > 0.0)) return false;
  VkBrFaceLayout layout;
  VkBrSampling sampling;
  sampling.deflection = control.deflection;
  sampling.maxEdgeLength = control.maxEdgeLength;
  sampling.minPointsPerEdge = control.minPointsPerEdge;
  if (!vkBrLayOutFace(face, sampling, layout)) return false;
  if (!vkBrTriangulatePolygon(layout.uv, layout.loops, result.triangles) || result.triangles.empty())
    return false;
  result.points = std::move(layout.points);
  result.uv = std::move(layout.uv);
  if (!face.isPlanar()) {
    std::set<EdgeKey> boundary;
    for (const auto& loop : layout.loops) {
      for (std::size_t i = 0; i < loop.size(); ++i)
        boundary.insert(edgeKey(loop[i], loop[(i + 1) % loop.size()]));
    }
    Refiner(face.surface(), control, result, std::move(boundary)).run();
  }
  // The triangles run counter-clockwise in (u, v), that is about the surface normal.
  if (face.isReversed()) {
    for (auto& t : result.triangles) std::swap(t[1], t[2]);
  }
  return true;
}

namespace {

VkResult fillMesh(const VkBrFace& face, const VkBrMeshControl& control, GeMesh::VkGeTrMesh& mesh) {
  mesh.clear();
  VkBrFaceTriangulation triangulation;
  if (!vkBrTriangulateFace(face, control, triangulation)) return eDegenerateGeometry;
  mesh.vertices().reserve(static_cast<unsigned>(triangulation.points.size()));
  for (const VkGePoint3d& p : triangulation.points) mesh.addVertex(p);
  mesh.triangles().reserve(static_cast<unsigned>(triangulation.triangles.size()));
  for (const auto& t : triangulation.triangles) mesh.addTriangle(t[0], t[1], t[2]);
  return eOk;
}

}  // namespace

VkResult VkBrFace::getMesh(double deflection, GeMesh::VkGeTrMesh& mesh) const {
  VkBrMeshControl control;
  control.deflection = deflection;
  return fillMesh(*this, control, mesh);
}

VkResult VkBrFace::getMesh(const wrTriangulationParams& params, GeMesh::VkGeTrMesh& mesh) const {
  VkBrMeshControl control;
  control.deflection = params.surfaceTolerance;
  if (params.normalTolerance > 0.0 && params.normalTolerance < 360.0) {
    control.normalTolerance = params.normalTolerance * std::numbers::pi / 180.0;
  }
  control.maxEdgeLength = params.maxFacetEdgeLength > 0.0 ? params.maxFacetEdgeLength : 0.0;
  control.minPointsPerEdge = static_cast<int>(std::min<std::uint32_t>(params.pointsPerEdge, 100000));
  return fillMesh(*this, control, mesh);
}
