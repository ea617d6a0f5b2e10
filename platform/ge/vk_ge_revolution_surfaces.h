#pragma once
// The surfaces of revolution about an axis: cylinder (kind 46), cone (47),
// sphere (48) and torus (49). Each has an origin on the axis, the unit axis,
// a unit reference axis perpendicular to it and Y = axis x refAxis; u is the
// angle about the axis from refAxis (period 2 pi). Their normal Su x Sv points
// away from the axis (outwards).
//   cylinder: S = origin + r (cos u refAxis + sin u Y) + v axis
//   cone:     S = origin + (r + v tan a) (cos u refAxis + sin u Y) + v axis
//             (r the radius at v = 0, a the half angle, apex at v = -r / tan a)
//   sphere:   S = origin + r (cos v (cos u refAxis + sin u Y) + sin v axis),
//             v the latitude in [-pi/2, pi/2]
//   torus:    S = origin + (R + r cos v)(cos u refAxis + sin u Y) + r sin v axis,
//             R the major and r the minor radius, v periodic

#include "ge/vk_ge_surface.h"

class VkGeRevolutionSurface : public VkGeSurface {
 public:
  VkGePoint3d origin() const { return m_origin; }
  VkGeVector3d axis() const { return m_axis; }
  VkGeVector3d refAxis() const { return m_refAxis; }
  double periodInU() const override;

  VkGePoint3d evalPoint(const VkGePoint2d& param) const override;
  VkGePoint3d evalPoint(const VkGePoint2d& param, int numDeriv, VkArray<VkGeVector3d>& derivatives,
                        VkGeVector3d& normal) const override;
  VkGePoint2d paramOf(const VkGePoint3d& point, const VkGeTol& tol = VkGeContext::gTol) const override;
  bool isEqualTo(const VkGeEntity3d& other, const VkGeTol& tol = VkGeContext::gTol) const override;
  // Needs a matrix without non-uniform scaling (VkError(eNotApplicable) otherwise); radii scale with it.
  VkGeRevolutionSurface& transformBy(const VkGeMatrix3d& m) override;

 protected:
  // refAxis is straightened against axis; VkError(eDegenerateGeometry) when they are parallel.
  VkGeRevolutionSurface(const VkGePoint3d& origin, const VkGeVector3d& axis, const VkGeVector3d& refAxis);

  // The meridian: the point (radial distance rho, height h along the axis) at
  // v with its first two derivatives in v.
  struct Meridian {
    double rho, h, drho, dh, ddrho, ddh;
  };
  virtual Meridian meridian(double v) const = 0;
  // The v of the meridian point closest to (rho, h).
  virtual double meridianParamOf(double rho, double h) const = 0;
  virtual void scaleRadii(double factor) = 0;
  virtual bool sameShape(const VkGeRevolutionSurface& other, double tol) const = 0;

 private:
  VkGePoint3d m_origin;
  VkGeVector3d m_axis;
  VkGeVector3d m_refAxis;
};

class VkGeCylinder : public VkGeRevolutionSurface {
 public:
  VkGeCylinder(const VkGePoint3d& origin, const VkGeVector3d& axis, const VkGeVector3d& refAxis,
               double radius);
  double radius() const { return m_radius; }
  VkGe::EntityId type() const override { return VkGe::kCylinder; }
  VkGeCylinder* copy() const override { return new VkGeCylinder(*this); }
  void getEnvelope(VkGeInterval& uRange, VkGeInterval& vRange) const override;

 protected:
  Meridian meridian(double v) const override;
  double meridianParamOf(double rho, double h) const override;
  void scaleRadii(double factor) override { m_radius *= factor; }
  bool sameShape(const VkGeRevolutionSurface& other, double tol) const override;

 private:
  double m_radius;
};

class VkGeCone : public VkGeRevolutionSurface {
 public:
  VkGeCone(const VkGePoint3d& origin, const VkGeVector3d& axis, const VkGeVector3d& refAxis, double radius,
           double halfAngle);
  double radius() const { return m_radius; }
  double halfAngle() const { return m_halfAngle; }
  VkGe::EntityId type() const override { return VkGe::kCone; }
  VkGeCone* copy() const override { return new VkGeCone(*this); }
  void getEnvelope(VkGeInterval& uRange, VkGeInterval& vRange) const override;

 protected:
  Meridian meridian(double v) const override;
  double meridianParamOf(double rho, double h) const override;
  void scaleRadii(double factor) override { m_radius *= factor; }
  bool sameShape(const VkGeRevolutionSurface& other, double tol) const override;

 private:
  double m_radius;
  double m_halfAngle;
};

class VkGeSphere : public VkGeRevolutionSurface {
 public:
  VkGeSphere(const VkGePoint3d& center, double radius, const VkGeVector3d& axis = VkGeVector3d::kZAxis,
             const VkGeVector3d& refAxis = VkGeVector3d::kXAxis);
  double radius() const { return m_radius; }
  VkGePoint3d center() const { return origin(); }
  VkGe::EntityId type() const override { return VkGe::kSphere; }
  VkGeSphere* copy() const override { return new VkGeSphere(*this); }
  void getEnvelope(VkGeInterval& uRange, VkGeInterval& vRange) const override;

 protected:
  Meridian meridian(double v) const override;
  double meridianParamOf(double rho, double h) const override;
  void scaleRadii(double factor) override { m_radius *= factor; }
  bool sameShape(const VkGeRevolutionSurface& other, double tol) const override;

 private:
  double m_radius;
};

class VkGeTorus : public VkGeRevolutionSurface {
 public:
  VkGeTorus(const VkGePoint3d& center, const VkGeVector3d& axis, const VkGeVector3d& refAxis,
            double majorRadius, double minorRadius);
  double majorRadius() const { return m_majorRadius; }
  double minorRadius() const { return m_minorRadius; }
  VkGe::EntityId type() const override { return VkGe::kTorus; }
  VkGeTorus* copy() const override { return new VkGeTorus(*this); }
  void getEnvelope(VkGeInterval& uRange, VkGeInterval& vRange) const override;
  double periodInV() const override;

 protected:
  Meridian meridian(double v) const override;
  double meridianParamOf(double rho, double h) const override;
  void scaleRadii(double factor) override {
    m_majorRadius *= factor;
    m_minorRadius *= factor;
  }
  bool sameShape(const VkGeRevolutionSurface& other, double tol) const override;

 private:
  double m_majorRadius;
  double m_minorRadius;
};
