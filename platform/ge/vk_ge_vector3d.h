#pragma once
// A 3D vector of doubles. Tests take a tolerance (the global one by default):
// a vector is zero-length when its length is no more than equalVector, unit
// length when its length differs from 1 by no more than equalVector; two
// vectors are parallel (in either sense) or perpendicular when the sine or
// cosine of their angle is no more than equalVector. A zero-length vector is
// neither parallel nor perpendicular to anything. transformBy applies only the
// linear part of a matrix (no translation).

#include <cmath>

#include "ge/vk_ge_tol.h"

class VkGeMatrix3d;

struct VkGeVector3d {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  // The zero vector.
  static const VkGeVector3d kIdentity;
  static const VkGeVector3d kXAxis;
  static const VkGeVector3d kYAxis;
  static const VkGeVector3d kZAxis;

  VkGeVector3d() = default;
  VkGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  double length() const;
  double lengthSqrd() const { return x * x + y * y + z * z; }
  // length() <= bound, the same answer bit for bit, mostly without the
  // square root: the squared length decides wherever it lies clear of
  // bound's square (by far more than the roundings of either side), and
  // only a length within a few parts in 10^12 of bound takes the root.
  bool isLengthAtMost(double bound) const {
    const double squared = lengthSqrd();
    if (bound >= kLeastClearBound && bound <= kGreatestClearBound) {
      const double boundSquared = bound * bound;
      if (squared < boundSquared * (1.0 - kClearance)) return true;
      if (squared > boundSquared * (1.0 + kClearance)) return false;
    }
    return std::sqrt(squared) <= bound;
  }
  double dot(const VkGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  VkGeVector3d cross(const VkGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }

  // Makes this a unit vector; a zero-length vector is left as it is.
  VkGeVector3d& normalize(const VkGeTol& tol = VkGeContext::gTol);
  // A unit copy; the vector itself when it is zero-length.
  VkGeVector3d normal(const VkGeTol& tol = VkGeContext::gTol) const;
  VkGeVector3d& negate();
  VkGeVector3d& transformBy(const VkGeMatrix3d& m);
  // Turns the vector by angle (radians, right hand) about axis.
  VkGeVector3d& rotateBy(double angle, const VkGeVector3d& axis);

  // A unit vector perpendicular to this one: the quarter turn about +Z of its
  // horizontal part, or the X axis for a vertical (or zero) vector.
  VkGeVector3d perpVector() const;
  // The angle to v in [0, pi].
  double angleTo(const VkGeVector3d& v) const;
  // The angle to v in [0, 2 pi), turning right-handed about reference.
  double angleTo(const VkGeVector3d& v, const VkGeVector3d& reference) const;

  bool isZeroLength(const VkGeTol& tol = VkGeContext::gTol) const;
  bool isUnitLength(const VkGeTol& tol = VkGeContext::gTol) const;
  bool isParallelTo(const VkGeVector3d& v, const VkGeTol& tol = VkGeContext::gTol) const;
  // Parallel and pointing the same way.
  bool isCodirectionalTo(const VkGeVector3d& v, const VkGeTol& tol = VkGeContext::gTol) const;
  bool isPerpendicularTo(const VkGeVector3d& v, const VkGeTol& tol = VkGeContext::gTol) const;
  // The difference vector is zero-length.
  bool isEqualTo(const VkGeVector3d& v, const VkGeTol& tol = VkGeContext::gTol) const;

  VkGeVector3d operator+(const VkGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  VkGeVector3d operator-(const VkGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  VkGeVector3d operator-() const { return {-x, -y, -z}; }
  VkGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  VkGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
  VkGeVector3d& operator+=(const VkGeVector3d& v);
  VkGeVector3d& operator-=(const VkGeVector3d& v);
  VkGeVector3d& operator*=(double s);
  // Equality under the global tolerance.
  bool operator==(const VkGeVector3d& v) const { return isEqualTo(v); }

 private:
  // Bounds whose squares are normal numbers, far from overflow and
  // underflow, so that the squares keep their full precision.
  static constexpr double kLeastClearBound = 1e-150;
  static constexpr double kGreatestClearBound = 1e150;
  static constexpr double kClearance = 1e-12;
};

inline VkGeVector3d operator*(double s, const VkGeVector3d& v) {
  return v * s;
}
