#pragma once
// A 2D point of doubles: a point in a plane's coordinates or a (u, v)
// parameter pair of a surface.

#include "ge/vk_ge_tol.h"
#include "ge/vk_ge_vector2d.h"

struct VkGePoint2d {
  double x = 0.0;
  double y = 0.0;

  VkGePoint2d() = default;
  VkGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  double distanceTo(const VkGePoint2d& p) const { return std::hypot(x - p.x, y - p.y); }
  bool isEqualTo(const VkGePoint2d& p, const VkGeTol& tol = VkGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint();
  }

  VkGePoint2d operator+(const VkGeVector2d& v) const { return {x + v.x, y + v.y}; }
  VkGePoint2d operator-(const VkGeVector2d& v) const { return {x - v.x, y - v.y}; }
  VkGeVector2d operator-(const VkGePoint2d& p) const { return {x - p.x, y - p.y}; }
  // Equality under the global tolerance.
  bool operator==(const VkGePoint2d& p) const { return isEqualTo(p); }
};
