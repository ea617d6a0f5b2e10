#pragma once
// An elliptical arc (kind 17), or a whole ellipse, in the plane through center
// spanned by the unit majorAxis and the unit minorAxis (minorAxis = normal x
// majorAxis). The parameter is the eccentric angle in radians:
// C(t) = center + majorRadius cos t majorAxis + minorRadius sin t minorAxis
// over [startAng, endAng], endAng > startAng, at most 2 pi apart.

#include "ge/vk_ge_curve3d.h"

class VkGeEllipArc3d : public VkGeCurve3d {
 public:
  VkGeEllipArc3d();
  VkGeEllipArc3d(const VkGePoint3d& center, const VkGeVector3d& majorAxis, const VkGeVector3d& minorAxis,
                 double majorRadius, double minorRadius, double startAng = 0.0,
                 double endAng = 6.283185307179586);

  void set(const VkGePoint3d& center, const VkGeVector3d& majorAxis, const VkGeVector3d& minorAxis,
           double majorRadius, double minorRadius, double startAng, double endAng);
  VkGePoint3d center() const { return m_center; }
  VkGeVector3d majorAxis() const { return m_majorAxis; }
  VkGeVector3d minorAxis() const { return m_minorAxis; }
  VkGeVector3d normal() const { return m_majorAxis.cross(m_minorAxis); }
  double majorRadius() const { return m_majorRadius; }
  double minorRadius() const { return m_minorRadius; }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }

  VkGe::EntityId type() const override { return VkGe::kEllipArc3d; }
  VkGeEllipArc3d* copy() const override;
  bool isEqualTo(const VkGeEntity3d& other, const VkGeTol& tol = VkGeContext::gTol) const override;
  VkGeEllipArc3d& transformBy(const VkGeMatrix3d& m) override;
  VkGeInterval getInterval() const override;
  VkGePoint3d evalPoint(double param) const override;
  VkGePoint3d evalPoint(double param, int numDeriv, VkArray<VkGeVector3d>& derivatives) const override;
  bool isClosed(const VkGeTol& tol = VkGeContext::gTol) const override;
  VkGeEllipArc3d& reverseParam() override;
  VkGeExtents3d getExtents() const override;

 private:
  VkGePoint3d m_center;
  VkGeVector3d m_majorAxis{1.0, 0.0, 0.0};
  VkGeVector3d m_minorAxis{0.0, 1.0, 0.0};
  double m_majorRadius = 1.0;
  double m_minorRadius = 1.0;
  double m_startAng = 0.0;
  double m_endAng = 6.283185307179586;
};
