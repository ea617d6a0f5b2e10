#pragma once
// Planes. VkGePlanarEnt (kind 43) is the planar kind: an origin and two unit,
// perpendicular axes in the plane, the unit normal axis1 x axis2, and
// S(u, v) = origin + u axis1 + v axis2. VkGePlane (44) is the unbounded plane;
// made from an origin and a normal its first axis is normal.perpVector() (the
// X axis for a horizontal plane).

#include "ge/vk_ge_surface.h"

class VkGePlanarEnt : public VkGeSurface {
 public:
  bool isKindOf(VkGe::EntityId kind) const override;
  VkGePlanarEnt* copy() const override = 0;

  VkGeVector3d normal() const { return m_axis1.cross(m_axis2); }
  VkGePoint3d pointOnPlane() const { return m_origin; }
  void get(VkGePoint3d& origin, VkGeVector3d& axis1, VkGeVector3d& axis2) const;
  void getCoordSystem(VkGePoint3d& origin, VkGeVector3d& axis1, VkGeVector3d& axis2) const {
    get(origin, axis1, axis2);
  }
  // Positive on the side the normal points to.
  double signedDistanceTo(const VkGePoint3d& point) const;
  // The foot of the perpendicular from point.
  VkGePoint3d project(const VkGePoint3d& point) const;

  VkGePoint3d evalPoint(const VkGePoint2d& param) const override;
  VkGePoint3d evalPoint(const VkGePoint2d& param, int numDeriv, VkArray<VkGeVector3d>& derivatives,
                        VkGeVector3d& normal) const override;
  VkGePoint2d paramOf(const VkGePoint3d& point, const VkGeTol& tol = VkGeContext::gTol) const override;
  void getEnvelope(VkGeInterval& uRange, VkGeInterval& vRange) const override;
  bool isEqualTo(const VkGeEntity3d& other, const VkGeTol& tol = VkGeContext::gTol) const override;
  VkGePlanarEnt& transformBy(const VkGeMatrix3d& m) override;

 protected:
  VkGePlanarEnt() = default;
  // Axes made unit and perpendicular (axis2 is straightened against axis1);
  // VkError(eDegenerateGeometry) when they are parallel or zero.
  void setAxes(const VkGePoint3d& origin, const VkGeVector3d& axis1, const VkGeVector3d& axis2);

 private:
  VkGePoint3d m_origin;
  VkGeVector3d m_axis1{1.0, 0.0, 0.0};
  VkGeVector3d m_axis2{0.0, 1.0, 0.0};
};

class VkGePlane : public VkGePlanarEnt {
 public:
  // The XY plane.
  VkGePlane() = default;
  VkGePlane(const VkGePoint3d& origin, const VkGeVector3d& normal) { set(origin, normal); }
  VkGePlane(const VkGePoint3d& origin, const VkGeVector3d& axis1, const VkGeVector3d& axis2) {
    set(origin, axis1, axis2);
  }

  void set(const VkGePoint3d& origin, const VkGeVector3d& normal);
  void set(const VkGePoint3d& origin, const VkGeVector3d& axis1, const VkGeVector3d& axis2) {
    setAxes(origin, axis1, axis2);
  }

  VkGe::EntityId type() const override { return VkGe::kPlane; }
  VkGePlane* copy() const override { return new VkGePlane(*this); }
};
