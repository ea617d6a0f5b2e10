#pragma once
// A circular arc (kind 11), or a whole circle, in the plane through center
// with unit normal. The parameter is the angle in radians measured from refVec
// (a unit vector in the plane) turning right-handed about the normal:
// C(t) = center + radius (cos t refVec + sin t (normal x refVec)) over
// [startAng, endAng], endAng > startAng, at most 2 pi apart; a circle runs
// over [0, 2 pi]. getPlane gives the arc's plane with origin center, first
// axis refVec and second axis normal x refVec.

#include "ge/vk_ge_curve3d.h"

class VkGePlane;

class VkGeCircArc3d : public VkGeCurve3d {
 public:
  // The unit circle about the origin in the XY plane.
  VkGeCircArc3d();
  // A circle; refVec is chosen as normal.perpVector().
  VkGeCircArc3d(const VkGePoint3d& center, const VkGeVector3d& normal, double radius);
  // An arc; refVec is made perpendicular to normal and unit.
  VkGeCircArc3d(const VkGePoint3d& center, const VkGeVector3d& normal, const VkGeVector3d& refVec,
                double radius, double startAng, double endAng);
  // The arc from start through mid to end; throws VkError(eDegenerateGeometry)
  // when the three points lie on one line.
  VkGeCircArc3d(const VkGePoint3d& start, const VkGePoint3d& mid, const VkGePoint3d& end);

  void set(const VkGePoint3d& center, const VkGeVector3d& normal, const VkGeVector3d& refVec, double radius,
           double startAng, double endAng);
  VkGePoint3d center() const { return m_center; }
  VkGeVector3d normal() const { return m_normal; }
  VkGeVector3d refVec() const { return m_refVec; }
  double radius() const { return m_radius; }
  void setRadius(double radius) { m_radius = radius; }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  VkGePoint3d startPoint() const { return evalPoint(m_startAng); }
  VkGePoint3d endPoint() const { return evalPoint(m_endAng); }
  void getPlane(VkGePlane& plane) const;

  VkGe::EntityId type() const override { return VkGe::kCircArc3d; }
  VkGeCircArc3d* copy() const override;
  bool isEqualTo(const VkGeEntity3d& other, const VkGeTol& tol = VkGeContext::gTol) const override;
  VkGeCircArc3d& transformBy(const VkGeMatrix3d& m) override;
  VkGeInterval getInterval() const override;
  VkGePoint3d evalPoint(double param) const override;
  VkGePoint3d evalPoint(double param, int numDeriv, VkArray<VkGeVector3d>& derivatives) const override;
  // The angle of the closest point, brought into [startAng, endAng] when the
  // point lies beyond an end (the nearer end's angle then).
  double paramOf(const VkGePoint3d& point, const VkGeTol& tol = VkGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = VkGeContext::gTol.equalPoint()) const override;
  using VkGeCurve3d::length;
  bool isClosed(const VkGeTol& tol = VkGeContext::gTol) const override;
  VkGeCircArc3d& reverseParam() override;
  VkGeExtents3d getExtents() const override;

 protected:
  void sampleParams(double from, double to, double approxEps, VkArray<double>& params) const override;

 private:
  VkGeVector3d yAxis() const { return m_normal.cross(m_refVec); }

  VkGePoint3d m_center;
  VkGeVector3d m_normal{0.0, 0.0, 1.0};
  VkGeVector3d m_refVec{1.0, 0.0, 0.0};
  double m_radius = 1.0;
  double m_startAng = 0.0;
  double m_endAng = 6.283185307179586;
};
