#pragma once
// An affine 4x4 transform of doubles that acts on column vectors: a point p
// goes to M p. The upper 3x3 block is the linear part, the last column the
// translation, the last row (0, 0, 0, 1). A coordinate system (origin, X, Y,
// Z axes) is the matrix whose columns are the axes and the origin, so it maps
// coordinates in that system to the outer ones. The product A * B applies B
// first, then A. Equality (operator==, isEqualTo) compares every entry: the
// linear entries within equalVector and the translation within equalPoint of
// the tolerance (the global one for operator==).

#include "ge/vk_ge_point3d.h"
#include "ge/vk_ge_vector3d.h"

class VkGeMatrix3d {
 public:
  static const VkGeMatrix3d kIdentity;

  // The identity.
  VkGeMatrix3d();

  double operator()(int row, int column) const { return entry[row][column]; }
  double& operator()(int row, int column) { return entry[row][column]; }

  VkGeMatrix3d& setToIdentity();
  VkGeMatrix3d& setToTranslation(const VkGeVector3d& offset);
  // A right-handed turn by angle (radians) about the line through center along axis.
  VkGeMatrix3d& setToRotation(double angle, const VkGeVector3d& axis,
                              const VkGePoint3d& center = VkGePoint3d::kOrigin);
  // A uniform scaling about center.
  VkGeMatrix3d& setToScaling(double scale, const VkGePoint3d& center = VkGePoint3d::kOrigin);
  // The matrix of the coordinate system; the axes are taken as given (not normalised).
  VkGeMatrix3d& setCoordSystem(const VkGePoint3d& origin, const VkGeVector3d& xAxis,
                               const VkGeVector3d& yAxis, const VkGeVector3d& zAxis);
  void getCoordSystem(VkGePoint3d& origin, VkGeVector3d& xAxis, VkGeVector3d& yAxis,
                      VkGeVector3d& zAxis) const;
  VkGePoint3d getCsOrigin() const;
  VkGeVector3d getCsXAxis() const;
  VkGeVector3d getCsYAxis() const;
  VkGeVector3d getCsZAxis() const;
  VkGeVector3d translation() const { return getCsOrigin().asVector(); }

  double det() const;
  // True when the determinant's magnitude is no more than tol's equalVector.
  bool isSingular(const VkGeTol& tol = VkGeContext::gTol) const;
  // The inverse; throws VkError(eDegenerateGeometry) for a singular matrix.
  VkGeMatrix3d inverse() const;
  VkGeMatrix3d& invert();
  // this = this * m (m acts first).
  VkGeMatrix3d& postMultBy(const VkGeMatrix3d& m);
  // this = m * this (m acts last).
  VkGeMatrix3d& preMultBy(const VkGeMatrix3d& m);
  VkGeMatrix3d operator*(const VkGeMatrix3d& m) const;
  VkGeMatrix3d& operator*=(const VkGeMatrix3d& m) { return postMultBy(m); }

  // The factor by which the matrix stretches lengths when it scales every
  // direction alike (a rotation, mirror and uniform scale), else 0.
  double uniformScale(const VkGeTol& tol = VkGeContext::gTol) const;

  bool isEqualTo(const VkGeMatrix3d& m, const VkGeTol& tol = VkGeContext::gTol) const;
  bool operator==(const VkGeMatrix3d& m) const { return isEqualTo(m); }
  bool operator!=(const VkGeMatrix3d& m) const { return !isEqualTo(m); }

  double entry[4][4];
};
