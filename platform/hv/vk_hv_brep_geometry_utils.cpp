/*
 * Sorts curve loops into outer and inner ones. Each loop is sampled and projected into the plane
 * as a polygon, whose points are then tested against the other polygons. One enclosing loop is
 * enough to make a loop inner, so an island within a hole also counts as inner.
 */
#include "hv/vk_hv_brep_geometry_utils.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Outline = std::vector<VkGePoint2d>;

Outline outlineInPlane(const VkHvCurveLoop& loop, const VkGePlane& plane) {
  Outline outline;
  for (const auto& curve : loop.curves()) {
    VkArray<VkGePoint3d> samples;
    curve->appendSamplePoints(nullptr, 0.0, samples);
    for (const VkGePoint3d& p : samples) outline.push_back(plane.paramOf(p));
  }
  return outline;
}

// Even-odd test; a point on the outline counts as outside.
bool isStrictlyInside(const VkGePoint2d& q, const Outline& outline) {
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is tested too.
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const VkGePoint2d& a = outline[i];
    const VkGePoint2d& b = outline[j];
    const double cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    // Half-open in y, so a corner counts once: at y = 2, edges 0 to 2 and 2 to 4 give one
    // crossing. It also keeps the division below from having a zero divisor.
    const bool between = (a.y > q.y) != (b.y > q.y);
    const bool onSegment = std::abs(cross) <= 1e-12 && std::min(a.x, b.x) <= q.x &&
                           q.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= q.y &&
                           q.y <= std::max(a.y, b.y);
    if (onSegment) return false;
    if (between && q.x < a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

bool liesInside(const Outline& inner, const Outline& outer) {
  if (inner.empty() || outer.size() < 3) return false;
  for (const VkGePoint2d& q : inner) {
    if (!isStrictlyInside(q, outer)) return false;
  }
  return true;
}

}  // namespace

std::vector<bool> VkHvBRepGeometryUtils::definitionLoopType(const VkArray<VkSmartPtr<VkHvCurveLoop>>& loops,
                                                            const VkGePlane& plane) {
  std::vector<Outline> outlines;
  // A null loop keeps its place as an empty outline, so the results match the input by index; it
  // comes out as outer.
  for (const auto& loop : loops) outlines.push_back(loop ? outlineInPlane(*loop, plane) : Outline());
  std::vector<bool> outer;
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    bool inside = false;
    for (std::size_t j = 0; j < outlines.size() && !inside; ++j)
      inside = i != j && liesInside(outlines[i], outlines[j]);
    outer.push_back(!inside);
  }
  return outer;
}
