/*
 * Computes lengths, angles, rotations and tolerance tests for VkGeVector3d. The parallel and
 * perpendicular tests first turn away zero-length operands through isZeroLength, then compare unit
 * copies from normal, so the answer depends on the angle and not on the lengths. Rotation is left
 * to a matrix that transformBy applies, and the members that change the vector return it, so calls
 * can be chained.
 */
#include "ge/vk_ge_vector3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ge/vk_ge_matrix3d.h"

const VkGeVector3d VkGeVector3d::kIdentity{0.0, 0.0, 0.0};
const VkGeVector3d VkGeVector3d::kXAxis{1.0, 0.0, 0.0};
const VkGeVector3d VkGeVector3d::kYAxis{0.0, 1.0, 0.0};
const VkGeVector3d VkGeVector3d::kZAxis{0.0, 0.0, 1.0};

double VkGeVector3d::length() const {
  return std::sqrt(lengthSqrd());
}

VkGeVector3d& VkGeVector3d::normalize(const VkGeTol& tol) {
  // The division needs the root anyway: the test compares it directly, as
  // isZeroLength would (it answers as the length does, bit for bit).
  const double length = std::sqrt(lengthSqrd());
  // (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0). A length within the tolerance skips the
  // division, so the result is not a unit vector for every input.
  if (!(length <= tol.equalVector())) *this = *this / length;
  return *this;
}

VkGeVector3d VkGeVector3d::normal(const VkGeTol& tol) const {
  return VkGeVector3d(*this).normalize(tol);
}

VkGeVector3d& VkGeVector3d::negate() {
  x = -x;
  y = -y;
  z = -z;
  return *this;
}

VkGeVector3d& VkGeVector3d::transformBy(const VkGeMatrix3d& m) {
  // The copy keeps the old x and y for the later rows, which would otherwise read components
  // already overwritten.
  const VkGeVector3d v = *this;
  x = m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z;
  y = m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z;
  z = m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z;
  return *this;
}

VkGeVector3d& VkGeVector3d::rotateBy(double angle, const VkGeVector3d& axis) {
  VkGeMatrix3d rotation;
  rotation.setToRotation(angle, axis);
  return transformBy(rotation);
}

VkGeVector3d VkGeVector3d::perpVector() const {
  const double horizontal = std::hypot(x, y);
  // The limit grows with |z|, so a long, nearly vertical vector counts as vertical: with the
  // tolerance at 1e-10 and z = 1e6 it is 1e-4.
  if (horizontal <= VkGeContext::gTol.equalVector() * std::max(1.0, std::fabs(z))) return kXAxis;
  return {-y / horizontal, x / horizontal, 0.0};
}

double VkGeVector3d::angleTo(const VkGeVector3d& v) const {
  // atan2 of |a x b| and a . b stays accurate near 0 and pi, where acos does not.
  return std::atan2(cross(v).length(), dot(v));
}

double VkGeVector3d::angleTo(const VkGeVector3d& v, const VkGeVector3d& reference) const {
  const double angle = angleTo(v);
  // The cross product points against reference when the right-handed turn exceeds pi: from X to Y
  // about -Z the answer is 2 pi - pi/2 = 3 pi/2.
  if (cross(v).dot(reference) < 0.0) return 2.0 * std::numbers::pi - angle;
  return angle;
}

bool VkGeVector3d::isZeroLength(const VkGeTol& tol) const {
  return isLengthAtMost(tol.equalVector());
}

bool VkGeVector3d::isUnitLength(const VkGeTol& tol) const {
  return std::fabs(std::sqrt(lengthSqrd()) - 1.0) <= tol.equalVector();
}

bool VkGeVector3d::isParallelTo(const VkGeVector3d& v, const VkGeTol& tol) const {
  // normal returns a zero-length vector unscaled, and its tiny cross product would then pass as
  // parallel.
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return normal(tol).cross(v.normal(tol)).length() <= tol.equalVector();
}

bool VkGeVector3d::isCodirectionalTo(const VkGeVector3d& v, const VkGeTol& tol) const {
  return isParallelTo(v, tol) && dot(v) > 0.0;
}

bool VkGeVector3d::isPerpendicularTo(const VkGeVector3d& v, const VkGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return std::fabs(normal(tol).dot(v.normal(tol))) <= tol.equalVector();
}

bool VkGeVector3d::isEqualTo(const VkGeVector3d& v, const VkGeTol& tol) const {
  return (*this - v).isZeroLength(tol);
}

VkGeVector3d& VkGeVector3d::operator+=(const VkGeVector3d& v) {
  return *this = *this + v;
}
VkGeVector3d& VkGeVector3d::operator-=(const VkGeVector3d& v) {
  return *this = *this - v;
}
VkGeVector3d& VkGeVector3d::operator*=(double s) {
  return *this = *this * s;
}
