#pragma once
// A 2D vector of doubles (a direction or displacement in a plane or in the
// parameter space of a surface).

#include <cmath>

struct VkGeVector2d {
  double x = 0.0;
  double y = 0.0;

  VkGeVector2d() = default;
  VkGeVector2d(double xx, double yy) : x(xx), y(yy) {}

  double length() const { return std::hypot(x, y); }
  double dot(const VkGeVector2d& v) const { return x * v.x + y * v.y; }
  // The z component of the 3D cross product: positive when v turns counter-clockwise from this.
  double cross(const VkGeVector2d& v) const { return x * v.y - y * v.x; }

  VkGeVector2d operator+(const VkGeVector2d& v) const { return {x + v.x, y + v.y}; }
  VkGeVector2d operator-(const VkGeVector2d& v) const { return {x - v.x, y - v.y}; }
  VkGeVector2d operator-() const { return {-x, -y}; }
  VkGeVector2d operator*(double s) const { return {x * s, y * s}; }
};
