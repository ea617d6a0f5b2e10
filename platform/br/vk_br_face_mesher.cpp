/*
 * Meshes a face by working in the (u, v) plane of its surface. vkBrTriangulateFace lays out and
 * triangulates the boundary, flips inner edges towards better shaped triangles, and then has
 * Refiner cut inner edges until the mesh follows the surface closely enough or a limit stops it.
 * Boundary edges stay as the layout sampled them throughout. Points and uv are parallel lists
 * indexed by the triangles, so they must grow together. The getMesh overloads translate their
 * settings into a VkBrMeshControl and copy the result into the caller's mesh.
 */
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
#include "ge/vk_ge_extents2d.h"

namespace {

// Ends the refinement where halving edges does not bring the mesh within its tolerances.
constexpr int kMaxRefineRounds = 40;
// Lawson's flips end after at most this many per triangle (they end far sooner).
constexpr std::size_t kFlipsPerTriangle = 64;
// A facet whose normal turns further than this from the surface's is cut
// even within the deflection, so that long thin facets cannot cut across a
// curved surface.
constexpr double kMaxFacetTurn = 20.0 * std::numbers::pi / 180.0;
// Tested only before a round. A round makes at most four triangles of each, so one that starts
// below this limit leaves fewer than 800000.
constexpr std::size_t kMaxTriangles = 200000;

using EdgeKey = std::pair<int, int>;
// Neighbouring triangles run their shared edge in opposite directions; ordering the ends gives
// both the same key, so (7, 3) and (3, 7) become (3, 7).
EdgeKey edgeKey(int a, int b) {
  return a < b ? EdgeKey(a, b) : EdgeKey(b, a);
}

// Cuts inner edges of the mesh in place, round by round: markEdges() picks them from the mesh as
// it stands, then split() cuts them all at once. The surface, control and mesh are held by
// reference and must outlive the refiner.
class Refiner {
 public:
  // A normal tolerance can only tighten the facet limit: 10 degrees replaces the 20, while 45
  // leaves it at 20.
  Refiner(const VkGeSurface& surface, const VkBrMeshControl& control, VkBrFaceTriangulation& mesh,
          std::set<EdgeKey> boundary)
      : m_surface(surface),
        m_control(control),
        m_mesh(mesh),
        m_boundary(std::move(boundary)),
        m_maxFacetTurn(control.normalTolerance > 0.0 ? std::min(kMaxFacetTurn, control.normalTolerance)
                                                     : kMaxFacetTurn) {}

  // Every marked edge adds exactly one point, so the size after a round is known beforehand. With
  // 90 points, 15 marked edges and a limit of 100, the round is dropped and the mesh keeps its 90
  // points.
  void run() {
    for (int round = 0; round < kMaxRefineRounds && m_mesh.triangles.size() < kMaxTriangles; ++round) {
      std::set<EdgeKey> marked = markEdges();
      if (marked.empty()) return;
      // A round splits all its edges or none, so that no crack opens between
      // a triangle that was split and its neighbour that was not.
      if (m_control.maxPoints > 0 &&
          m_mesh.points.size() + marked.size() > static_cast<std::size_t>(m_control.maxPoints))
        return;
      split(marked);
    }
  }

 private:
  // Uses the stored (u, v) of the vertex, which avoids projecting its point back onto the surface.
  // Callers must allow for a normal of zero length.
  VkGeVector3d normalAt(int vertex) const {
    VkArray<VkGeVector3d> derivatives;
    VkGeVector3d normal;
    m_surface.evalPoint(m_mesh.uv[vertex], 1, derivatives, normal);
    return normal;
  }

  // Compares the surface at the middle of the edge in (u, v) with the middle of the chord. On a
  // cylinder of radius 1, a chord across 60 degrees strays by 1 - cos 30 = 0.134 and is cut for a
  // deflection of 0.1; its halves stray by 0.034 and stay.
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
      // Remains -1 when all three sides are on the boundary; such a triangle has nothing that may
      // be cut and is left alone.
      int longest = -1;
      double longestLength = -1.0;
      for (int k = 0; k < 3; ++k) {
        const int a = t[k], b = t[(k + 1) % 3];
        const EdgeKey key = edgeKey(a, b);
        // Boundary edges can neither be marked nor count as longest: their new point would be
        // taken from the surface instead of the edge's own curve.
        if (m_boundary.count(key)) continue;
        const double length = m_mesh.points[a].distanceTo(m_mesh.points[b]);
        if (length > longestLength) {
          longestLength = length;
          longest = k;
        }
        // An inner edge turns up in two triangles; the lookup spares the second surface evaluation
        // once it is marked.
        if (!marked.count(key) && edgeTooCoarse(a, b)) marked.insert(key);
      }
      // A triangle whose middle strays from the surface gets its longest inner edge cut.
      if (longest >= 0) {
        // The middle is tested as well because a surface can bulge inside a triangle whose sides
        // all fit.
        const VkGePoint2d c((m_mesh.uv[t[0]].x + m_mesh.uv[t[1]].x + m_mesh.uv[t[2]].x) / 3.0,
                            (m_mesh.uv[t[0]].y + m_mesh.uv[t[1]].y + m_mesh.uv[t[2]].y) / 3.0);
        const VkGeVector3d sum =
            m_mesh.points[t[0]].asVector() + m_mesh.points[t[1]].asVector() + m_mesh.points[t[2]].asVector();
        const VkGePoint3d centroid(sum.x / 3.0, sum.y / 3.0, sum.z / 3.0);
        VkArray<VkGeVector3d> derivatives;
        VkGeVector3d surfaceNormal;
        const VkGePoint3d onSurface = m_surface.evalPoint(c, 1, derivatives, surfaceNormal);
        // The corners still run counter-clockwise in (u, v) here, so this normal points to the
        // same side as the surface's. With the corners swapped for a reversed face, the angle
        // would be near 180 degrees and every facet would seem turned.
        const VkGeVector3d facetNormal =
            (m_mesh.points[t[1]] - m_mesh.points[t[0]]).cross(m_mesh.points[t[2]] - m_mesh.points[t[0]]);
        const bool turned = !surfaceNormal.isZeroLength() && !facetNormal.isZeroLength() &&
                            facetNormal.angleTo(surfaceNormal) > m_maxFacetTurn;
        if (onSurface.distanceTo(centroid) > m_control.deflection || turned) {
          marked.insert(edgeKey(t[longest], t[(longest + 1) % 3]));
        }
      }
    }
    return marked;
  }

  // The map lasts for one split(): the first triangle to reach a marked edge makes the point, and
  // its neighbour gets the same index back.
  int midpoint(const EdgeKey& key, std::map<EdgeKey, int>& made) {
    const auto found = made.find(key);
    if (found != made.end()) return found->second;
    const VkGePoint2d mid((m_mesh.uv[key.first].x + m_mesh.uv[key.second].x) * 0.5,
                          (m_mesh.uv[key.first].y + m_mesh.uv[key.second].y) * 0.5);
    const int index = static_cast<int>(m_mesh.points.size());
    // The new vertex is evaluated on the surface at the middle of the (u, v) values, not halfway
    // along the chord, which is what brings the mesh closer to the surface.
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
        // mids[k] belongs to the side from corner k to the next corner; -1 means that the side is
        // not cut.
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
        // Any two sides of a triangle are neighbours, so the search always ends. With mids {5, -1,
        // 6}, r becomes 2: sides 2 and 0 are the cut ones, and a, b, c are corners 2, 0, 1.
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
          // Corner b is cut off first; the remaining quad a, mab, mbc, c is then divided along
          // a-mbc.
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
  double m_maxFacetTurn;
};

// Lawson's flips towards the Delaunay triangulation in (u, v) scaled to the
// surface's lengths: long thin triangles become well shaped ones; boundary
// edges stay.
void flipTowardsDelaunay(const std::vector<VkGePoint2d>& uv, double uScale, double vScale,
                         const std::set<EdgeKey>& boundary, std::vector<std::array<int, 3>>& triangles) {
  // Scaling makes (u, v) distances resemble lengths on the surface: with scales 10 and 1, a step
  // of 0.1 in u counts as much as a step of 1 in v.
  const auto at = [&](int i) { return VkGePoint2d(uv[i].x * uScale, uv[i].y * vScale); };
  // Twice the signed area of the triangle, positive when it runs counter-clockwise.
  const auto orient = [&](int a, int b, int c) {
    const VkGePoint2d p = at(a), q = at(b), r = at(c);
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  // Positive when d lies inside the circle through the counter-clockwise triangle (a, b, c).
  const auto inCircle = [&](int a, int b, int c, int d) {
    const VkGePoint2d pa = at(a), pb = at(b), pc = at(c), pd = at(d);
    const double ax = pa.x - pd.x, ay = pa.y - pd.y, bx = pb.x - pd.x, by = pb.y - pd.y, cx = pc.x - pd.x,
                 cy = pc.y - pd.y;
    // For the triangle (0,0), (1,0), (0,1) this gives 0.5 for d = (0.5,0.5), which is inside, and
    // 0 for d = (1,1), which is on the circle.
    return (ax * ax + ay * ay) * (bx * cy - cx * by) - (bx * bx + by * by) * (ax * cy - cx * ay) +
           (cx * cx + cy * cy) * (ax * by - bx * ay);
  };
  // Each edge with the (at most two) triangles that use it.
  std::map<EdgeKey, std::array<int, 2>> adjacent;
  for (int t = 0; t < static_cast<int>(triangles.size()); ++t) {
    for (int k = 0; k < 3; ++k) {
      // A second slot left at -1 marks an edge with a triangle on one side only, which cannot be
      // flipped.
      auto [it, added] =
          adjacent.try_emplace(edgeKey(triangles[t][k], triangles[t][(k + 1) % 3]), std::array{t, -1});
      if (!added) it->second[1] = t;
    }
  }
  const auto replace = [&](const EdgeKey& key, int from, int to) {
    auto& pair = adjacent.at(key);
    pair[pair[0] == from ? 0 : 1] = to;
  };
  std::vector<EdgeKey> pending;
  for (const auto& entry : adjacent) pending.push_back(entry.first);
  // Only real flips use up the budget. Passed-over edges just shrink the pending list, so the loop
  // ends either way; two triangles allow 144 flips.
  std::size_t budget = kFlipsPerTriangle * triangles.size() + 16;
  while (!pending.empty() && budget > 0) {
    const EdgeKey key = pending.back();
    pending.pop_back();
    const auto found = adjacent.find(key);
    // The list may still hold an edge that an earlier flip removed, so a missing key is normal
    // here.
    if (found == adjacent.end() || found->second[1] < 0 || boundary.count(key)) continue;
    const int t1 = found->second[0], t2 = found->second[1];
    // Orient the edge as t1 runs it: t1 = (a, b, c), t2 = (b, a, d).
    int k1 = 0;
    while (edgeKey(triangles[t1][k1], triangles[t1][(k1 + 1) % 3]) != key) ++k1;
    const int a = triangles[t1][k1], b = triangles[t1][(k1 + 1) % 3], c = triangles[t1][(k1 + 2) % 3];
    int k2 = 0;
    while (k2 < 3 && !(triangles[t2][k2] == b && triangles[t2][(k2 + 1) % 3] == a)) ++k2;
    // Passed over when t2 does not run the edge from b to a, since the quad below relies on the
    // two triangles having the same sense.
    if (k2 == 3) continue;
    const int d = triangles[t2][(k2 + 2) % 3];
    const double scale = std::fabs(orient(a, b, c)) * std::fabs(orient(b, a, d));
    // The test value grows with the fourth power of the size, as does the product of the two
    // areas, so the threshold suits small and large faces alike. Four corners of a square give 0
    // and are left as they are, which keeps the two diagonals from replacing each other for ever.
    if (inCircle(a, b, c, d) <= 1e-12 * scale) continue;
    // The quad a, d, b, c must be convex for the diagonal c-d to lie inside it.
    if (orient(a, d, c) <= 0.0 || orient(d, b, c) <= 0.0) continue;
    triangles[t1] = {a, d, c};
    triangles[t2] = {d, b, c};
    adjacent.erase(found);
    adjacent[edgeKey(c, d)] = {t1, t2};
    // After the flip, a-d has passed from t2 to t1 and b-c from t1 to t2; c-a and d-b keep their
    // triangle, so their entries need no change.
    replace(edgeKey(a, d), t2, t1);
    replace(edgeKey(b, c), t1, t2);
    // The four sides of the quad now face different opposite corners, so each has to be tested
    // again.
    for (const EdgeKey& next : {edgeKey(a, d), edgeKey(d, b), edgeKey(b, c), edgeKey(c, a)})
      pending.push_back(next);
    --budget;
  }
}

// The lengths of Su and Sv in the middle of the face's parameter box.
void parameterScales(const VkGeSurface& surface, const std::vector<VkGePoint2d>& uv, double& uScale,
                     double& vScale) {
  VkGeExtents2d box;
  for (const VkGePoint2d& p : uv) box.addPoint(p);
  const VkGePoint2d mid((box.minPoint().x + box.maxPoint().x) * 0.5,
                        (box.minPoint().y + box.maxPoint().y) * 0.5);
  VkArray<VkGeVector3d> d;
  VkGeVector3d normal;
  surface.evalPoint(mid, 1, d, normal);
  // A derivative of length zero would flatten that axis and make every area 0, so the scale falls
  // back to 1.
  uScale = d[0].length() > 0.0 ? d[0].length() : 1.0;
  vScale = d[1].length() > 0.0 ? d[1].length() : 1.0;
}

// One hundredth of the diagonal of the sampled boundary's box: 300 by 400 gives 500 / 100 = 5. A
// boundary that cannot be laid out gives 0, which the caller treats as failure.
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
  // Written as a negation so that a deflection that is not a number is refused along with zero.
  if (!(control.deflection > 0.0)) return false;
  VkBrFaceLayout layout;
  VkBrSampling sampling;
  sampling.deflection = control.deflection;
  sampling.maxEdgeLength = control.maxEdgeLength;
  sampling.minPointsPerEdge = control.minPointsPerEdge;
  sampling.normalTolerance = control.normalTolerance;
  sampling.maxPoints = control.maxPoints;
  if (!vkBrLayOutFace(face, sampling, layout)) return false;
  if (!vkBrTriangulatePolygon(layout.uv, layout.loops, result.triangles) || result.triangles.empty())
    return false;
  result.points = std::move(layout.points);
  result.uv = std::move(layout.uv);
  // Holds each side of every loop, including the one from the last point back to the first. The
  // indices stay valid because later steps only append points.
  std::set<EdgeKey> boundary;
  for (const auto& loop : layout.loops) {
    for (std::size_t i = 0; i < loop.size(); ++i)
      boundary.insert(edgeKey(loop[i], loop[(i + 1) % loop.size()]));
  }
  double uScale = 1.0, vScale = 1.0;
  parameterScales(face.surface(), result.uv, uScale, vScale);
  flipTowardsDelaunay(result.uv, uScale, vScale, boundary, result.triangles);
  // A flat face has no deviation to remove, so it is refined only when long edges have to be cut.
  if (!face.isPlanar() || control.maxEdgeLength > 0.0) {
    Refiner(face.surface(), control, result, boundary).run();
  }
  // The triangles run counter-clockwise in (u, v), that is about the surface normal.
  if (face.isReversed()) {
    // Swapping two corners turns each triangle about the outward normal. It has to come last,
    // because the flips and the refiner count on the counter-clockwise sense.
    for (auto& t : result.triangles) std::swap(t[1], t[2]);
  }
  return true;
}

namespace {

// The mesh is cleared first, so a failure leaves it empty. Points are added in their own order,
// which lets the triangle indices carry over unchanged.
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

// A deflection of zero or less is replaced by a share of the face's size in vkBrTriangulateFace.
VkResult VkBrFace::getMesh(double deflection, GeMesh::VkGeTrMesh& mesh) const {
  VkBrMeshControl control;
  control.deflection = deflection;
  control.maxPoints = static_cast<int>(wrTriangulationParams().maxNumGridLines);
  return fillMesh(*this, control, mesh);
}

VkResult VkBrFace::getMesh(const wrTriangulationParams& params, GeMesh::VkGeTrMesh& mesh) const {
  VkBrMeshControl control;
  control.deflection = params.surfaceTolerance;
  // Angles are converted from degrees to radians, so 15 becomes about 0.262. A value outside this
  // range leaves the tolerance at 0, which means no limit.
  if (params.normalTolerance > 0.0 && params.normalTolerance < 360.0) {
    control.normalTolerance = params.normalTolerance * std::numbers::pi / 180.0;
  }
  control.maxEdgeLength = params.maxFacetEdgeLength > 0.0 ? params.maxFacetEdgeLength : 0.0;
  // Capping the unsigned value before the cast keeps it within the range of int.
  control.minPointsPerEdge = static_cast<int>(std::min<std::uint32_t>(params.pointsPerEdge, 100000));
  // The grid lines bound the points of a face; none asked for is the default.
  const std::uint32_t gridLines =
      params.maxNumGridLines > 0 ? params.maxNumGridLines : wrTriangulationParams().maxNumGridLines;
  control.maxPoints = static_cast<int>(std::min<std::uint32_t>(gridLines, 1000000));
  return fillMesh(*this, control, mesh);
}
