/*
 * Represents an elliptical arc by a center, two perpendicular unit axes, two radii and an angle
 * range. The evaluation, box, closure test and reversal are closed formulas, while length, closest
 * point and sampling are left to the numeric methods of VkGeCurve3d. The constructor goes through
 * set, which checks and normalizes its input; transformBy and reverseParam change the members
 * directly and must keep the axes unit and perpendicular, because the formulas rely on it.
 */
#include "ge/vk_ge_ellip_arc3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kernel/vk_error.h"

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}

VkGeEllipArc3d::VkGeEllipArc3d() = default;

VkGeEllipArc3d::VkGeEllipArc3d(const VkGePoint3d& center, const VkGeVector3d& majorAxis,
                               const VkGeVector3d& minorAxis, double majorRadius, double minorRadius,
                               double startAng, double endAng) {
  set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
}

void VkGeEllipArc3d::set(const VkGePoint3d& center, const VkGeVector3d& majorAxis,
                         const VkGeVector3d& minorAxis, double majorRadius, double minorRadius,
                         double startAng, double endAng) {
  const VkGeVector3d major = majorAxis.normal();
  // Removes the part of minorAxis along major, so the caller's axes need not be exactly
  // perpendicular. Major (1, 0, 0) with minor (1, 1, 0) gives (0, 1, 0).
  const VkGeVector3d minor = (minorAxis - major * minorAxis.dot(major)).normal();
  // The checks come before the first assignment to a member, so an arc on which set throws keeps
  // its old shape.
  if (!major.isUnitLength() || !minor.isUnitLength()) {
    throw VkError(eDegenerateGeometry, L"an ellipse needs a major and a minor axis that are not parallel");
  }
  // Written as a negated comparison so that a NaN radius is rejected too.
  if (!(majorRadius > 0.0) || !(minorRadius > 0.0)) {
    throw VkError(eDegenerateGeometry, L"an ellipse needs radii above 0");
  }
  m_center = center;
  m_majorAxis = major;
  m_minorAxis = minor;
  m_majorRadius = majorRadius;
  m_minorRadius = minorRadius;
  m_startAng = startAng;
  // From start 0 an end of 7 is cut to one turn, about 6.283; from start 1 an end of 0.5 is raised
  // to 1, an arc of zero sweep.
  m_endAng = std::clamp(endAng, startAng, startAng + kTwoPi);
}

VkGeEllipArc3d* VkGeEllipArc3d::copy() const {
  return new VkGeEllipArc3d(*this);
}

bool VkGeEllipArc3d::isEqualTo(const VkGeEntity3d& other, const VkGeTol& tol) const {
  if (other.type() != type()) return false;
  const auto& e = static_cast<const VkGeEllipArc3d&>(other);
  // The angle ranges are compared through their end points in space, so ranges shifted by a whole
  // turn, such as [0, 1] and [2 pi, 2 pi + 1], count as equal.
  return m_center.isEqualTo(e.m_center, tol) && m_majorAxis.isEqualTo(e.m_majorAxis, tol) &&
         m_minorAxis.isEqualTo(e.m_minorAxis, tol) &&
         std::fabs(m_majorRadius - e.m_majorRadius) <= tol.equalPoint() &&
         std::fabs(m_minorRadius - e.m_minorRadius) <= tol.equalPoint() &&
         evalPoint(m_startAng).isEqualTo(e.evalPoint(e.m_startAng), tol) &&
         evalPoint(m_endAng).isEqualTo(e.evalPoint(e.m_endAng), tol);
}

VkGeEllipArc3d& VkGeEllipArc3d::transformBy(const VkGeMatrix3d& m) {
  // The axes are transformed at full length so that the results carry the new radii: a semi-axis
  // (2, 0, 0) under a scaling of 3 becomes (6, 0, 0), radius 6.
  VkGeVector3d major = m_majorAxis * m_majorRadius, minor = m_minorAxis * m_minorRadius;
  major.transformBy(m);
  minor.transformBy(m);
  // The images of the two semi-axes stay the semi-axes only when they stay perpendicular.
  if (std::fabs(major.normal().dot(minor.normal())) > 1e-9) {
    throw VkError(eNotApplicable, L"an elliptical arc cannot follow a transform that skews its axes");
  }
  // Members change from here on, after the skew test, so a throw leaves the arc untouched. The
  // angles stay valid because the same parameter maps to the image of the same point. The radii
  // are not reordered, so the major one may become the smaller.
  m_center.transformBy(m);
  m_majorRadius = major.length();
  m_minorRadius = minor.length();
  m_majorAxis = major.normal();
  m_minorAxis = minor.normal();
  return *this;
}

VkGeInterval VkGeEllipArc3d::getInterval() const {
  return VkGeInterval(m_startAng, m_endAng);
}

VkGePoint3d VkGeEllipArc3d::evalPoint(double param) const {
  return m_center + m_majorAxis * (m_majorRadius * std::cos(param)) +
         m_minorAxis * (m_minorRadius * std::sin(param));
}

VkGePoint3d VkGeEllipArc3d::evalPoint(double param, int numDeriv, VkArray<VkGeVector3d>& derivatives) const {
  derivatives.clear();
  for (int k = 1; k <= numDeriv; ++k) {
    // Each derivative of cos and sin equals the function a quarter turn further on, so one formula
    // serves every order. At param 0 the first derivative is minorRadius times the minor axis. The
    // center drops out.
    const double t = param + k * std::numbers::pi / 2.0;
    derivatives.append(m_majorAxis * (m_majorRadius * std::cos(t)) +
                       m_minorAxis * (m_minorRadius * std::sin(t)));
  }
  return evalPoint(param);
}

bool VkGeEllipArc3d::isClosed(const VkGeTol& tol) const {
  // A full turn is recognized by its angles with a little room for rounding; other arcs close when
  // their ends meet within tol.
  return m_endAng - m_startAng >= kTwoPi - 1e-12 || evalPoint(m_startAng).isEqualTo(evalPoint(m_endAng), tol);
}

VkGeEllipArc3d& VkGeEllipArc3d::reverseParam() {
  // Turning the minor axis over changes the sign of every parameter.
  m_minorAxis.negate();
  // The old start is saved before it is overwritten. The range [0.5, 2] becomes [-2, -0.5], so the
  // lower end stays first and the old end point is the new start. normal() flips along with the
  // minor axis.
  const double start = m_startAng;
  m_startAng = -m_endAng;
  m_endAng = -start;
  return *this;
}

VkGeExtents3d VkGeEllipArc3d::getExtents() const {
  VkGeExtents3d box;
  box.addPoint(evalPoint(m_startAng)).addPoint(evalPoint(m_endAng));
  const VkGeVector3d a = m_majorAxis * m_majorRadius, b = m_minorAxis * m_minorRadius;
  const double as[3] = {a.x, a.y, a.z}, bs[3] = {b.x, b.y, b.z};
  for (int axis = 0; axis < 3; ++axis) {
    // Along one coordinate the curve is center + a cos t + b sin t, which peaks at the angle
    // atan2(b, a) and is lowest half a turn later.
    const double extreme = std::atan2(bs[axis], as[axis]);
    for (double t : {extreme, extreme + std::numbers::pi}) {
      // Moves the angle to its first occurrence at or after the start. fmod keeps the sign, so for
      // start 3 and angle 0 it gives -3, then 3.283 after adding a turn, and the parameter tested
      // against the end is 6.283.
      double inRange = std::fmod(t - m_startAng, kTwoPi);
      if (inRange < 0.0) inRange += kTwoPi;
      if (m_startAng + inRange <= m_endAng) box.addPoint(evalPoint(m_startAng + inRange));
    }
  }
  return box;
}
