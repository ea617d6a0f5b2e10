#include "br/vk_br_polygon_triangulator.h"

#include "br/vk_br_monotone_polygon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Node {
  int index;  // into the caller's points
  double x, y;
  int prev, next;
  bool clipped = false;
};

// The nodes of a ring by place, in square cells of about two nodes each, so
// that an ear test looks at the nodes near the ear only, not at the whole
// ring: ear clipping would otherwise take the cube of the nodes' number on a
// long thin polygon (a sampled arc of a great radius), where most tests fail.
class NodeGrid {
 public:
  NodeGrid(const std::vector<Node>& nodes, int start) {
    int count = 0;
    m_lowX = m_highX = nodes[start].x;
    m_lowY = m_highY = nodes[start].y;
    int n = start;
    do {
      m_lowX = std::min(m_lowX, nodes[n].x), m_highX = std::max(m_highX, nodes[n].x);
      m_lowY = std::min(m_lowY, nodes[n].y), m_highY = std::max(m_highY, nodes[n].y);
      ++count;
      n = nodes[n].next;
    } while (n != start);
    m_side = std::max(1, static_cast<int>(std::sqrt(count / 2.0)));
    m_first.assign(static_cast<std::size_t>(m_side) * m_side + 1, 0);
    n = start;
    do {
      ++m_first[cell(nodes[n].x, nodes[n].y) + 1];
      n = nodes[n].next;
    } while (n != start);
    for (std::size_t i = 1; i < m_first.size(); ++i) m_first[i] += m_first[i - 1];
    m_nodes.resize(static_cast<std::size_t>(count));
    std::vector<int> fill(m_first.begin(), m_first.end() - 1);
    n = start;
    do {
      m_nodes[fill[cell(nodes[n].x, nodes[n].y)]++] = n;
      n = nodes[n].next;
    } while (n != start);
  }

  // Calls visit(node) for the nodes in the cells that the box touches, until it returns true.
  template <class Visit>
  bool any(double lowX, double lowY, double highX, double highY, Visit&& visit) const {
    const int x0 = column(lowX, m_lowX, m_highX), x1 = column(highX, m_lowX, m_highX);
    const int y0 = column(lowY, m_lowY, m_highY), y1 = column(highY, m_lowY, m_highY);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const std::size_t c = static_cast<std::size_t>(y) * m_side + x;
        for (int i = m_first[c]; i < m_first[c + 1]; ++i) {
          if (visit(m_nodes[i])) return true;
        }
      }
    }
    return false;
  }

 private:
  int column(double v, double low, double high) const {
    if (!(high > low)) return 0;
    const int c = static_cast<int>((v - low) / (high - low) * m_side);
    return std::clamp(c, 0, m_side - 1);
  }
  std::size_t cell(double x, double y) const {
    return static_cast<std::size_t>(column(y, m_lowY, m_highY)) * m_side + column(x, m_lowX, m_highX);
  }

  double m_lowX, m_highX, m_lowY, m_highY;
  int m_side;
  std::vector<int> m_first;  // the cell's nodes are m_nodes[m_first[c]] up to m_first[c + 1]
  std::vector<int> m_nodes;
};

class EarClipper {
 public:
  explicit EarClipper(const std::vector<VkGePoint2d>& points) : m_points(points) {}

  // Links one loop into a ring with the wanted sense; returns a node of it.
  int addRing(const std::vector<int>& loop, bool counterClockwise) {
    double area = 0.0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
      const VkGePoint2d& a = m_points[loop[i]];
      const VkGePoint2d& b = m_points[loop[(i + 1) % loop.size()]];
      area += a.x * b.y - b.x * a.y;
    }
    std::vector<int> order(loop);
    if ((area > 0.0) != counterClockwise) std::reverse(order.begin(), order.end());
    const int first = static_cast<int>(m_nodes.size());
    const int n = static_cast<int>(order.size());
    for (int i = 0; i < n; ++i) {
      m_nodes.push_back({order[i], m_points[order[i]].x, m_points[order[i]].y, first + (i + n - 1) % n,
                         first + (i + 1) % n});
    }
    return first;
  }

  // Joins the hole ring at node hole into the ring at outer; false when no bridge exists.
  bool bridge(int outer, int hole) {
    int m = hole;
    for (int n = m_nodes[hole].next; n != hole; n = m_nodes[n].next) {
      if (m_nodes[n].x > m_nodes[m].x) m = n;
    }
    const int p = findBridgeVertex(outer, m);
    if (p < 0) return false;
    splice(p, m);
    return true;
  }

  void clip(int start, std::vector<std::array<int, 3>>& triangles) {
    const NodeGrid grid(m_nodes, start);
    m_grid = &grid;
    int remaining = 1;
    for (int n = m_nodes[start].next; n != start; n = m_nodes[n].next) ++remaining;
    const double eps = 1e-14 * sizeSqrd(start);
    int ear = start, sinceLastClip = 0;
    while (remaining > 3) {
      const int a = m_nodes[ear].prev, c = m_nodes[ear].next;
      const double turn = cross(a, ear, c);
      bool cut = turn > eps && isEar(a, ear, c);
      // A full round without an ear means the rest is degenerate: cut the
      // most convex corner so that the loop still shrinks.
      if (!cut && sinceLastClip > remaining) {
        ear = mostConvex(ear);
        cut = true;
      }
      if (!cut) {
        ear = c;
        ++sinceLastClip;
        continue;
      }
      const int pa = m_nodes[ear].prev, pc = m_nodes[ear].next;
      if (cross(pa, ear, pc) > eps) {
        triangles.push_back({m_nodes[pa].index, m_nodes[ear].index, m_nodes[pc].index});
      }
      m_nodes[pa].next = pc;
      m_nodes[pc].prev = pa;
      m_nodes[ear].clipped = true;
      --remaining;
      ear = pc;
      sinceLastClip = 0;
    }
    const int a = m_nodes[ear].prev, c = m_nodes[ear].next;
    if (cross(a, ear, c) > eps) triangles.push_back({m_nodes[a].index, m_nodes[ear].index, m_nodes[c].index});
    m_grid = nullptr;
  }

 private:
  double cross(int a, int b, int c) const {
    const Node &p = m_nodes[a], &q = m_nodes[b], &r = m_nodes[c];
    return (q.x - p.x) * (r.y - q.y) - (q.y - p.y) * (r.x - q.x);
  }
  static double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }
  bool samePlace(int a, int b) const { return m_nodes[a].x == m_nodes[b].x && m_nodes[a].y == m_nodes[b].y; }

  double sizeSqrd(int start) const {
    double lowX = m_nodes[start].x, highX = lowX, lowY = m_nodes[start].y, highY = lowY;
    int n = start;
    do {
      lowX = std::min(lowX, m_nodes[n].x), highX = std::max(highX, m_nodes[n].x);
      lowY = std::min(lowY, m_nodes[n].y), highY = std::max(highY, m_nodes[n].y);
      n = m_nodes[n].next;
    } while (n != start);
    return (highX - lowX) * (highX - lowX) + (highY - lowY) * (highY - lowY);
  }

  // True when the point lies inside or on the triangle (a, b, c) turning counter-clockwise.
  bool inTriangle(int a, int b, int c, double x, double y) const {
    const Node &p = m_nodes[a], &q = m_nodes[b], &r = m_nodes[c];
    return cross(q.x - p.x, q.y - p.y, x - p.x, y - p.y) >= 0.0 &&
           cross(r.x - q.x, r.y - q.y, x - q.x, y - q.y) >= 0.0 &&
           cross(p.x - r.x, p.y - r.y, x - r.x, y - r.y) >= 0.0;
  }

  // No other node of the ring lies in the triangle (a, b, c).
  bool isEar(int a, int b, int c) const {
    const Node &p = m_nodes[a], &q = m_nodes[b], &r = m_nodes[c];
    return !m_grid->any(std::min({p.x, q.x, r.x}), std::min({p.y, q.y, r.y}), std::max({p.x, q.x, r.x}),
                        std::max({p.y, q.y, r.y}), [&](int n) {
                          if (m_nodes[n].clipped || n == a || n == b || n == c) return false;
                          if (samePlace(n, a) || samePlace(n, b) || samePlace(n, c)) return false;
                          // Only corners that do not turn left can reach into an ear.
                          if (cross(m_nodes[n].prev, n, m_nodes[n].next) > 0.0) return false;
                          return inTriangle(a, b, c, m_nodes[n].x, m_nodes[n].y);
                        });
  }

  int mostConvex(int start) const {
    int best = start;
    double bestTurn = -std::numeric_limits<double>::infinity();
    int n = start;
    do {
      const double turn = cross(m_nodes[n].prev, n, m_nodes[n].next);
      if (turn > bestTurn) {
        bestTurn = turn;
        best = n;
      }
      n = m_nodes[n].next;
    } while (n != start);
    return best;
  }

  // The direction from a to the point lies inside the polygon's corner at a.
  bool locallyInside(int a, double x, double y) const {
    const Node& p = m_nodes[a];
    const double d1x = m_nodes[p.next].x - p.x, d1y = m_nodes[p.next].y - p.y;
    const double d2x = m_nodes[p.prev].x - p.x, d2y = m_nodes[p.prev].y - p.y;
    const double vx = x - p.x, vy = y - p.y;
    if (cross(p.prev, a, p.next) > 0.0) return cross(d1x, d1y, vx, vy) > 0.0 && cross(vx, vy, d2x, d2y) > 0.0;
    return !(cross(d2x, d2y, vx, vy) >= 0.0 && cross(vx, vy, d1x, d1y) >= 0.0);
  }

  // Inside or on the triangle (a, b, c), whichever way round it runs.
  static bool triangleContains(double ax, double ay, double bx, double by, double cx, double cy, double x,
                               double y) {
    const double d1 = cross(bx - ax, by - ay, x - ax, y - ay);
    const double d2 = cross(cx - bx, cy - by, x - bx, y - by);
    const double d3 = cross(ax - cx, ay - cy, x - cx, y - cy);
    const bool hasNeg = d1 < 0.0 || d2 < 0.0 || d3 < 0.0;
    const bool hasPos = d1 > 0.0 || d2 > 0.0 || d3 > 0.0;
    return !(hasNeg && hasPos);
  }

  // A vertex of the outer ring that sees the hole's rightmost vertex m: the
  // ray from m to the right meets an edge at I, whose right end C sees m
  // unless vertices lie inside the triangle (m, I, C); the one of those
  // nearest in angle to the ray then does.
  int findBridgeVertex(int outer, int m) const {
    const double mx = m_nodes[m].x, my = m_nodes[m].y;
    double hitX = std::numeric_limits<double>::infinity();
    int candidate = -1;
    int n = outer;
    do {
      const Node &p = m_nodes[n], &q = m_nodes[p.next];
      if (p.y != q.y && ((p.y <= my && my <= q.y) || (q.y <= my && my <= p.y))) {
        const double x = p.x + (my - p.y) * (q.x - p.x) / (q.y - p.y);
        if (x >= mx && x < hitX) {
          hitX = x;
          candidate = p.x > q.x ? n : p.next;
        }
      }
      n = p.next;
    } while (n != outer);
    if (candidate < 0) return -1;
    const double cx = m_nodes[candidate].x, cy = m_nodes[candidate].y;
    int best = -1;
    double bestTan = std::numeric_limits<double>::infinity(), bestDist = bestTan;
    n = outer;
    do {
      const Node& p = m_nodes[n];
      const double dx = p.x - mx, dy = p.y - my;
      const bool considered =
          samePlace(n, candidate) || (dx > 0.0 && triangleContains(mx, my, hitX, my, cx, cy, p.x, p.y));
      if (considered && locallyInside(n, mx, my)) {
        const double tanAngle = dx > 0.0 ? std::fabs(dy) / dx : std::numeric_limits<double>::infinity();
        const double dist = std::hypot(dx, dy);
        if (best < 0 || tanAngle < bestTan || (tanAngle == bestTan && dist < bestDist)) {
          best = n;
          bestTan = tanAngle;
          bestDist = dist;
        }
      }
      n = p.next;
    } while (n != outer);
    return best < 0 ? candidate : best;
  }

  // Cuts the outer ring at p and the hole ring at m and joins them by two
  // copies of the bridge p-m.
  void splice(int p, int m) {
    const int p2 = static_cast<int>(m_nodes.size());
    m_nodes.push_back(m_nodes[p]);
    const int m2 = static_cast<int>(m_nodes.size());
    m_nodes.push_back(m_nodes[m]);
    const int pNext = m_nodes[p].next, mPrev = m_nodes[m].prev;
    m_nodes[p].next = m;
    m_nodes[m].prev = p;
    m_nodes[m2].next = p2;
    m_nodes[m2].prev = mPrev;
    m_nodes[mPrev].next = m2;
    m_nodes[p2].prev = m2;
    m_nodes[p2].next = pNext;
    m_nodes[pNext].prev = p2;
  }

  const std::vector<VkGePoint2d>& m_points;
  std::vector<Node> m_nodes;
  const NodeGrid* m_grid = nullptr;  // of the ring being clipped
};

}  // namespace

bool vkBrTriangulatePolygon(const std::vector<VkGePoint2d>& points,
                            const std::vector<std::vector<int>>& loops,
                            std::vector<std::array<int, 3>>& triangles) {
  triangles.clear();
  if (loops.empty() || loops[0].size() < 3) return false;
  // A large polygon that a sweep can take (a strip of sampled arcs) gets
  // its zig-zag; small ones keep the triangles ear clipping always gave them.
  constexpr std::size_t kSweptFrom = 64;
  if (loops.size() == 1 && loops[0].size() >= kSweptFrom &&
      vkBrTriangulateMonotonePolygon(points, loops[0], triangles))
    return true;
  EarClipper clipper(points);
  const int outer = clipper.addRing(loops[0], true);
  // Holes are joined from the rightmost one leftwards, so that each bridge
  // only crosses space no later hole occupies.
  std::vector<std::pair<double, int>> holes;
  for (std::size_t h = 1; h < loops.size(); ++h) {
    if (loops[h].size() < 3) continue;
    double maxX = -std::numeric_limits<double>::infinity();
    for (int i : loops[h]) maxX = std::max(maxX, points[i].x);
    holes.emplace_back(maxX, clipper.addRing(loops[h], false));
  }
  std::sort(holes.begin(), holes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& hole : holes) {
    if (!clipper.bridge(outer, hole.second)) return false;
  }
  clipper.clip(outer, triangles);
  return true;
}
