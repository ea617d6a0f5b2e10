#pragma once
// Surfaces swept by a curve of any kind (a spline, mostly), for the side
// faces of solids whose profiles hold such curves.
//
// VkGeRevolvedSurface (kind 50) turns a meridian curve about an axis. The
// meridian is given in model coordinates and must lie in the half plane of
// the axis and the reference axis (angle u = 0); it is kept in meridian
// coordinates (x the distance from the axis, y the height along it), which
// meridianCurve answers. u is the angle about the axis (period 2 pi), v the
// meridian's parameter.
//
// VkGeExtrudedSurface (kind 51) moves a plane curve along a direction:
// S(u, v) = curve(u) + v direction, direction a unit vector off the curve's
// plane. u is the curve's parameter, v the distance along direction.

#include <memory>

#include "ge/vk_ge_curve3d.h"
#include "ge/vk_ge_revolution_surfaces.h"

class VkGeRevolvedSurface : public VkGeRevolutionSurface {
 public:
  // Throws VkError(eDegenerateGeometry) for a meridian off the half plane.
  VkGeRevolvedSurface(const VkGePoint3d& origin, const VkGeVector3d& axis, const VkGeVector3d& refAxis,
                      const VkGeCurve3d& meridian);
  VkGeRevolvedSurface(const VkGeRevolvedSurface& other);
  VkGeRevolvedSurface& operator=(const VkGeRevolvedSurface&) = delete;

  // The meridian in meridian coordinates (x distance, y height, z 0).
  const VkGeCurve3d& meridianCurve() const { return *m_meridian; }
  VkGe::EntityId type() const override { return VkGe::kRevolvedSurface; }
  VkGeRevolvedSurface* copy() const override { return new VkGeRevolvedSurface(*this); }
  void getEnvelope(VkGeInterval& uRange, VkGeInterval& vRange) const override;

 protected:
  Meridian meridian(double v) const override;
  double meridianParamOf(double rho, double h) const override;
  void scaleRadii(double factor) override;
  bool sameShape(const VkGeRevolutionSurface& other, double tol) const override;

 private:
  std::unique_ptr<VkGeCurve3d> m_meridian;
};

class VkGeExtrudedSurface : public VkGeSurface {
 public:
  // planeNormal is the normal of the curve's plane, along which paramOf
  // projects; VkError(eDegenerateGeometry) when direction lies in that plane.
  VkGeExtrudedSurface(const VkGeCurve3d& curve, const VkGeVector3d& direction,
                      const VkGeVector3d& planeNormal);
  VkGeExtrudedSurface(const VkGeExtrudedSurface& other);
  VkGeExtrudedSurface& operator=(const VkGeExtrudedSurface&) = delete;

  const VkGeCurve3d& curve() const { return *m_curve; }
  const VkGeVector3d& direction() const { return m_direction; }
  // The unit normal of the curve's plane.
  const VkGeVector3d& planeNormal() const { return m_planeNormal; }

  VkGe::EntityId type() const override { return VkGe::kExtrudedSurface; }
  VkGeExtrudedSurface* copy() const override { return new VkGeExtrudedSurface(*this); }
  bool isEqualTo(const VkGeEntity3d& other, const VkGeTol& tol = VkGeContext::gTol) const override;
  // Needs a matrix without non-uniform scaling (VkError(eNotApplicable) otherwise).
  VkGeExtrudedSurface& transformBy(const VkGeMatrix3d& m) override;

  VkGePoint3d evalPoint(const VkGePoint2d& param) const override;
  VkGePoint3d evalPoint(const VkGePoint2d& param, int numDeriv, VkArray<VkGeVector3d>& derivatives,
                        VkGeVector3d& normal) const override;
  VkGePoint2d paramOf(const VkGePoint3d& point, const VkGeTol& tol = VkGeContext::gTol) const override;
  void getEnvelope(VkGeInterval& uRange, VkGeInterval& vRange) const override;

 private:
  std::unique_ptr<VkGeCurve3d> m_curve;
  VkGeVector3d m_direction;
  VkGeVector3d m_planeNormal;
  VkGePoint3d m_anchor;  // a point of the curve's plane
};
