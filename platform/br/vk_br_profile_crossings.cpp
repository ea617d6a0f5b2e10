#include "br/vk_br_profile_crossings.h"

#include "br/vk_br_polygon_math.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One edge of the sampled outline of a loop, in the profile plane.
struct Edge {
  VkGePoint2d a, b;
  int loop;
  std::size_t index;  // position in its loop
  std::size_t loopSize;
  double minX() const { return std::min(a.x, b.x); }
  double maxX() const { return std::max(a.x, b.x); }
};

double cross(const VkGePoint2d& o, const VkGePoint2d& p, const VkGePoint2d& q) {
  return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
}

// Each edge has the ends of the other farther than tol on either side.
bool crossProperly(const Edge& e, const Edge& f, double tol) {
  const double le = std::hypot(e.b.x - e.a.x, e.b.y - e.a.y), lf = std::hypot(f.b.x - f.a.x, f.b.y - f.a.y);
  if (le == 0.0 || lf == 0.0) return false;
  const auto apart = [tol](double p, double q) { return (p > tol && q < -tol) || (p < -tol && q > tol); };
  return apart(cross(e.a, e.b, f.a) / le, cross(e.a, e.b, f.b) / le) &&
         apart(cross(f.a, f.b, e.a) / lf, cross(f.a, f.b, e.b) / lf);
}

double distanceToSegment(const VkGePoint2d& p, const VkGePoint2d& a, const VkGePoint2d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double lengthSqrd = dx * dx + dy * dy;
  const double t =
      lengthSqrd > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSqrd, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The edges come within tol of each other: they cross, touch or overlap.
bool meet(const Edge& e, const Edge& f, double tol) {
  return std::min({distanceToSegment(f.a, e.a, e.b), distanceToSegment(f.b, e.a, e.b),
                   distanceToSegment(e.a, f.a, f.b), distanceToSegment(e.b, f.a, f.b)}) <= tol ||
         crossProperly(e, f, 0.0);
}

// Neighbours in one loop share a corner by construction.
bool neighbours(const Edge& e, const Edge& f) {
  if (e.loop != f.loop) return false;
  const std::size_t n = e.loopSize;
  return (e.index + 1) % n == f.index || (f.index + 1) % n == e.index;
}

}  // namespace

void vkBrRefuseCrossings(const VkBrProfile& profile) {
  std::vector<std::vector<VkGePoint2d>> outlines;
  std::vector<Edge> edges;
  outlines.reserve(profile.samples.size());
  std::size_t numSamples = 0;
  for (const auto& loop : profile.samples) numSamples += loop.size();
  edges.reserve(numSamples);
  for (std::size_t l = 0; l < profile.samples.size(); ++l) {
    std::vector<VkGePoint2d>& outline = outlines.emplace_back();
    outline.reserve(profile.samples[l].size());
    for (const VkGePoint3d& p : profile.samples[l]) outline.push_back(profile.plane.paramOf(p));
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i)
      edges.push_back({outline[i], outline[(i + 1) % n], static_cast<int>(l), i, n});
  }
  // A sweep along x: each edge is tested only against the edges whose x
  // ranges overlap its own.
  std::sort(edges.begin(), edges.end(), [](const Edge& e, const Edge& f) { return e.minX() < f.minX(); });
  const double tol = profile.tol;
  // Where a loop comes back to itself its points meet up to rounding, far
  // closer than the profile's tolerance (a millionth of its size), which
  // would take a thin band for touching: a 0.3 m wall along an arc of 150 km.
  const double touchTol = tol * 1e-3;
  std::vector<const Edge*> active;
  active.reserve(edges.size());
  for (const Edge& e : edges) {
    std::erase_if(active, [&](const Edge* f) { return f->maxX() < e.minX() - tol; });
    for (const Edge* f : active) {
      // A loop must not touch itself; holes may touch one another but not
      // cross. Holes are kept inside the outer loop by a test of their own,
      // which allows for the outer loop's samples cutting inside its arcs.
      if (e.loop == f->loop) {
        if (!neighbours(e, *f) && meet(e, *f, touchTol))
          vkBrRefuse(VkString().format(L"profile loop %d crosses itself", e.loop));
      } else if (e.loop > 0 && f->loop > 0 && crossProperly(e, *f, tol)) {
        vkBrRefuse(VkString().format(L"profile loops %d and %d cross", std::min(e.loop, f->loop),
                                     std::max(e.loop, f->loop)));
      }
    }
    active.push_back(&e);
  }
  // Holes apart from each other may still nest.
  for (std::size_t h = 1; h < outlines.size(); ++h) {
    for (std::size_t k = 1; k < outlines.size(); ++k) {
      if (h != k && vkBrInsidePolygon(outlines[k], outlines[h].front())) {
        vkBrRefuse(VkString().format(L"profile loop %d lies inside profile loop %d", static_cast<int>(h),
                                     static_cast<int>(k)));
      }
    }
  }
}
