/*
 * Builds, combines, inverts and compares affine transforms held in the 4x4 array entry. The
 * setters reset the whole array to the identity and then write only the first three rows, so
 * nothing of the previous transform survives and the last row stays (0, 0, 0, 1). Products go
 * through operator* and inversion through inverse(), and both complete a separate result before
 * anything is assigned. det() and inverse() never read the last row and rely on it; since entry is
 * public, code that writes to it directly must keep that row intact.
 */
#include "ge/vk_ge_matrix3d.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kernel/vk_error.h"

const VkGeMatrix3d VkGeMatrix3d::kIdentity;

VkGeMatrix3d::VkGeMatrix3d() {
  setToIdentity();
}

VkGeMatrix3d& VkGeMatrix3d::setToIdentity() {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) entry[r][c] = r == c ? 1.0 : 0.0;
  }
  return *this;
}

VkGeMatrix3d& VkGeMatrix3d::setToTranslation(const VkGeVector3d& offset) {
  setToIdentity();
  entry[0][3] = offset.x;
  entry[1][3] = offset.y;
  entry[2][3] = offset.z;
  return *this;
}

VkGeMatrix3d& VkGeMatrix3d::setToRotation(double angle, const VkGeVector3d& axis, const VkGePoint3d& center) {
  const VkGeVector3d a = axis.normal();
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double t = 1.0 - c;
  setToIdentity();
  // Rodrigues' formula: R = c I + s [a]x + t a a^T.
  entry[0][0] = c + t * a.x * a.x;
  entry[0][1] = t * a.x * a.y - s * a.z;
  entry[0][2] = t * a.x * a.z + s * a.y;
  entry[1][0] = t * a.x * a.y + s * a.z;
  entry[1][1] = c + t * a.y * a.y;
  entry[1][2] = t * a.y * a.z - s * a.x;
  entry[2][0] = t * a.x * a.z - s * a.y;
  entry[2][1] = t * a.y * a.z + s * a.x;
  entry[2][2] = c + t * a.z * a.z;
  // The centre stays where it is: translation = center - R center.
  VkGePoint3d moved = center;
  // The translation column is still zero from setToIdentity, so this applies the rotation alone.
  // The shift must therefore be computed before that column is filled.
  moved.transformBy(*this);
  const VkGeVector3d shift = center - moved;
  entry[0][3] = shift.x;
  entry[1][3] = shift.y;
  entry[2][3] = shift.z;
  return *this;
}

VkGeMatrix3d& VkGeMatrix3d::setToScaling(double scale, const VkGePoint3d& center) {
  setToIdentity();
  for (int i = 0; i < 3; ++i) entry[i][i] = scale;
  // The translation that keeps center fixed is center - scale * center. With scale 2 and center.x
  // 10 it is -10, so x = 10 goes to 20 - 10 = 10.
  entry[0][3] = center.x * (1.0 - scale);
  entry[1][3] = center.y * (1.0 - scale);
  entry[2][3] = center.z * (1.0 - scale);
  return *this;
}

VkGeMatrix3d& VkGeMatrix3d::setCoordSystem(const VkGePoint3d& origin, const VkGeVector3d& xAxis,
                                           const VkGeVector3d& yAxis, const VkGeVector3d& zAxis) {
  setToIdentity();
  const VkGeVector3d columns[4] = {xAxis, yAxis, zAxis, origin.asVector()};
  for (int c = 0; c < 4; ++c) {
    entry[0][c] = columns[c].x;
    entry[1][c] = columns[c].y;
    entry[2][c] = columns[c].z;
  }
  return *this;
}

void VkGeMatrix3d::getCoordSystem(VkGePoint3d& origin, VkGeVector3d& xAxis, VkGeVector3d& yAxis,
                                  VkGeVector3d& zAxis) const {
  origin = getCsOrigin();
  xAxis = getCsXAxis();
  yAxis = getCsYAxis();
  zAxis = getCsZAxis();
}

VkGePoint3d VkGeMatrix3d::getCsOrigin() const {
  return {entry[0][3], entry[1][3], entry[2][3]};
}
VkGeVector3d VkGeMatrix3d::getCsXAxis() const {
  return {entry[0][0], entry[1][0], entry[2][0]};
}
VkGeVector3d VkGeMatrix3d::getCsYAxis() const {
  return {entry[0][1], entry[1][1], entry[2][1]};
}
VkGeVector3d VkGeMatrix3d::getCsZAxis() const {
  return {entry[0][2], entry[1][2], entry[2][2]};
}

// The triple product of the axes: the signed volume of the box they span, negative when they are
// left-handed, as after a mirror.
double VkGeMatrix3d::det() const {
  // The last row is (0, 0, 0, 1), so the determinant is that of the linear part.
  return getCsXAxis().dot(getCsYAxis().cross(getCsZAxis()));
}

// The test is absolute, so it depends on scale: a uniform scaling by 0.01 already has a
// determinant of only 0.000001.
bool VkGeMatrix3d::isSingular(const VkGeTol& tol) const {
  return std::fabs(det()) <= tol.equalVector();
}

VkGeMatrix3d VkGeMatrix3d::inverse() const {
  const double d = det();
  // Only an exact zero or a non-finite determinant is refused, not everything isSingular()
  // reports, so very small scalings can still be inverted.
  if (d == 0.0 || !std::isfinite(d))
    throw VkError(eDegenerateGeometry, L"the matrix is singular and has no inverse");
  // The inverse of the linear part is its adjugate over the determinant; its
  // rows are the cross products of the columns.
  const VkGeVector3d x = getCsXAxis(), y = getCsYAxis(), z = getCsZAxis();
  // y.cross(z) is perpendicular to y and z, and its dot product with x is the determinant, so
  // after the division row 0 times the columns gives (1, 0, 0). The other rows follow in cyclic
  // order, which keeps the signs right.
  const VkGeVector3d rows[3] = {y.cross(z) / d, z.cross(x) / d, x.cross(y) / d};
  VkGeMatrix3d result;
  const VkGeVector3d t = translation();
  for (int r = 0; r < 3; ++r) {
    result.entry[r][0] = rows[r].x;
    result.entry[r][1] = rows[r].y;
    result.entry[r][2] = rows[r].z;
    // Undoing p -> L p + t gives inverse(L) p - inverse(L) t, hence the negated product with the
    // old translation.
    result.entry[r][3] = -rows[r].dot(t);
  }
  return result;
}

VkGeMatrix3d& VkGeMatrix3d::invert() {
  return *this = inverse();
}

VkGeMatrix3d VkGeMatrix3d::operator*(const VkGeMatrix3d& m) const {
  VkGeMatrix3d result;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += entry[r][k] * m.entry[k][c];
      result.entry[r][c] = sum;
    }
  }
  return result;
}

// The product is complete before the assignment, so m may be this same matrix.
VkGeMatrix3d& VkGeMatrix3d::postMultBy(const VkGeMatrix3d& m) {
  return *this = *this * m;
}
VkGeMatrix3d& VkGeMatrix3d::preMultBy(const VkGeMatrix3d& m) {
  return *this = m * *this;
}

double VkGeMatrix3d::uniformScale(const VkGeTol& tol) const {
  const VkGeVector3d x = getCsXAxis(), y = getCsYAxis(), z = getCsZAxis();
  const double s = x.length();
  // Dot products of the axes grow with the square of the scale, so the limit does too; at scale
  // 100 it is 10000 times equalVector. Below scale 1 it stays at equalVector.
  const double limit = tol.equalVector() * std::max(1.0, s * s);
  if (std::fabs(y.length() - s) > limit || std::fabs(z.length() - s) > limit) return 0.0;
  if (std::fabs(x.dot(y)) > limit || std::fabs(y.dot(z)) > limit || std::fabs(z.dot(x)) > limit) return 0.0;
  return s;
}

bool VkGeMatrix3d::isEqualTo(const VkGeMatrix3d& m, const VkGeTol& tol) const {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // Only the three translation entries are lengths in space and use the point tolerance; the
      // corner entry [3][3] is compared like the linear ones.
      const double limit = c == 3 && r < 3 ? tol.equalPoint() : tol.equalVector();
      if (std::fabs(entry[r][c] - m.entry[r][c]) > limit) return false;
    }
  }
  return true;
}
