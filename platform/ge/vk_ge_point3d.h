#pragma once
// A 3D point of doubles. Two points are equal when their distance is no more
// than the tolerance's equalPoint. transformBy applies the whole affine matrix
// (rotation, scaling and translation).

#include "ge/vk_ge_vector3d.h"

struct VkGePoint3d {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  static const VkGePoint3d kOrigin;

  VkGePoint3d() = default;
  VkGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  VkGePoint3d& transformBy(const VkGeMatrix3d& m);
  double distanceTo(const VkGePoint3d& p) const { return (*this - p).length(); }
  bool isEqualTo(const VkGePoint3d& p, const VkGeTol& tol = VkGeContext::gTol) const {
    return (*this - p).isLengthAtMost(tol.equalPoint());
  }
  // The vector from the origin to this point.
  VkGeVector3d asVector() const { return {x, y, z}; }

  VkGePoint3d operator+(const VkGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  VkGePoint3d operator-(const VkGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  VkGeVector3d operator-(const VkGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  VkGePoint3d& operator+=(const VkGeVector3d& v);
  // Equality under the global tolerance.
  bool operator==(const VkGePoint3d& p) const { return isEqualTo(p); }
};
