#include "br/vk_br_monotone_polygon.h"

#include <algorithm>

namespace {

// The points seen along the sweep: along x as they are, along y turned by
// a quarter (which keeps the sense of every turn).
struct Swept {
  double a, b;  // the coordinate along the sweep, then across it
};

bool before(const Swept& p, const Swept& q) {
  return p.a < q.a || (p.a == q.a && p.b < q.b);
}

double turn(const Swept& p, const Swept& q, const Swept& r) {
  return (q.a - p.a) * (r.b - p.b) - (q.b - p.b) * (r.a - p.a);
}

bool sweep(const std::vector<Swept>& at, const std::vector<int>& loop, std::vector<std::array<int, 3>>& out) {
  const std::size_t n = loop.size();
  std::size_t first = 0, last = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (before(at[i], at[first])) first = i;
    if (before(at[last], at[i])) last = i;
  }
  // Counter-clockwise, the lower chain runs from the first point to the
  // last, the upper one back: each must move along the sweep all the way.
  std::vector<std::pair<std::size_t, int>> order;  // (position in the loop, chain: 0 lower, 1 upper)
  for (std::size_t i = first; i != last; i = (i + 1) % n) {
    if (!before(at[i], at[(i + 1) % n])) return false;
    order.emplace_back(i, 0);
  }
  const std::size_t lowerCount = order.size();
  for (std::size_t i = last; i != first; i = (i + 1) % n) {
    if (!before(at[(i + 1) % n], at[i])) return false;
    order.emplace_back(i, 1);
  }
  // Both chains merged in sweep order; the upper one was met backwards.
  const auto upper = order.begin() + static_cast<std::ptrdiff_t>(lowerCount);
  std::reverse(upper, order.end());
  std::inplace_merge(order.begin(), upper, order.end(),
                     [&](const auto& p, const auto& q) { return before(at[p.first], at[q.first]); });
  const auto emit = [&](std::size_t p, std::size_t q, std::size_t r) {
    const double t = turn(at[p], at[q], at[r]);
    if (t > 0.0) out.push_back({loop[p], loop[q], loop[r]});
    if (t < 0.0) out.push_back({loop[p], loop[r], loop[q]});
  };
  std::vector<std::pair<std::size_t, int>> stack{order[0], order[1]};
  for (std::size_t j = 2; j + 1 < order.size(); ++j) {
    const auto [point, chain] = order[j];
    if (chain != stack.back().second) {
      // Across to the other chain: a fan over everything waiting.
      for (std::size_t k = stack.size() - 1; k > 0; --k) emit(point, stack[k].first, stack[k - 1].first);
      const auto top = stack.back();
      stack = {top, order[j]};
    } else {
      auto done = stack.back();
      stack.pop_back();
      // Along the same chain: cut off each corner that the new point sees.
      while (!stack.empty()) {
        const double t = turn(at[stack.back().first], at[done.first], at[point]);
        if (chain == 0 ? t <= 0.0 : t >= 0.0) break;
        emit(point, done.first, stack.back().first);
        done = stack.back();
        stack.pop_back();
      }
      stack.push_back(done);
      stack.push_back(order[j]);
    }
  }
  const std::size_t end = order.back().first;
  for (std::size_t k = stack.size() - 1; k > 0; --k) emit(end, stack[k].first, stack[k - 1].first);
  return true;
}

}  // namespace

bool vkBrTriangulateMonotonePolygon(const std::vector<VkGePoint2d>& points, const std::vector<int>& given,
                                    std::vector<std::array<int, 3>>& triangles) {
  if (given.size() < 3) return false;
  std::vector<int> loop(given);
  double area = 0.0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const VkGePoint2d &p = points[loop[i]], &q = points[loop[(i + 1) % loop.size()]];
    if (p.x == q.x && p.y == q.y) return false;
    area += p.x * q.y - q.x * p.y;
  }
  if (area < 0.0) std::reverse(loop.begin(), loop.end());
  for (int axis = 0; axis < 2; ++axis) {
    std::vector<Swept> at;
    at.reserve(loop.size());
    for (int i : loop)
      at.push_back(axis == 0 ? Swept{points[i].x, points[i].y} : Swept{points[i].y, -points[i].x});
    std::vector<std::array<int, 3>> made;
    if (sweep(at, loop, made)) {
      triangles = std::move(made);
      return true;
    }
  }
  return false;
}
