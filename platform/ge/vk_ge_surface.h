#pragma once
// A parametric surface S(u, v). evalPoint with derivatives fills, for numDeriv
// 1, the first derivatives (Su, Sv) and, for numDeriv 2, also (Suu, Suv, Svv),
// and reports the unit normal Su x Sv (zero where the surface degenerates, at
// the pole of a sphere). paramOf answers the (u, v) of the surface point
// closest to the given point; a periodic parameter comes back in its first
// period [start, start + period). getEnvelope gives the natural parameter
// ranges (unbounded sides for unbounded surfaces).

#include "ge/vk_ge_entity3d.h"
#include "ge/vk_ge_interval.h"
#include "ge/vk_ge_point2d.h"
#include "kernel/vk_array.h"

class VkGeSurface : public VkGeEntity3d {
 public:
  bool isKindOf(VkGe::EntityId kind) const override;
  VkGeSurface* copy() const override = 0;

  virtual VkGePoint3d evalPoint(const VkGePoint2d& param) const = 0;
  virtual VkGePoint3d evalPoint(const VkGePoint2d& param, int numDeriv, VkArray<VkGeVector3d>& derivatives,
                                VkGeVector3d& normal) const = 0;
  virtual VkGePoint2d paramOf(const VkGePoint3d& point, const VkGeTol& tol = VkGeContext::gTol) const = 0;
  VkGePoint3d closestPointTo(const VkGePoint3d& point, const VkGeTol& tol = VkGeContext::gTol) const;
  double distanceTo(const VkGePoint3d& point, const VkGeTol& tol = VkGeContext::gTol) const;
  // The point lies within equalPoint of the surface.
  bool isOn(const VkGePoint3d& point, const VkGeTol& tol = VkGeContext::gTol) const;

  virtual void getEnvelope(VkGeInterval& uRange, VkGeInterval& vRange) const = 0;
  // The period of u (2 pi around the axis of a surface of revolution), 0 when u is not periodic.
  virtual double periodInU() const { return 0.0; }
  // The period of v (2 pi around the tube of a torus), 0 when v is not periodic.
  virtual double periodInV() const { return 0.0; }
};
