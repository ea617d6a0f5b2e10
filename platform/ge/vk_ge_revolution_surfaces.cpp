/*
 * Turns a planar profile about an axis to evaluate, invert, compare and transform surfaces. The
 * base class handles the frame and the angle u, and leaves v to the derived classes: evalPoint
 * asks meridian for a radius and height with derivatives, while paramOf reduces a point to radius
 * and height and hands them to meridianParamOf. Equality and transforms likewise pass the
 * dimensions to sameShape and scaleRadii. A new kind of surface therefore supplies its profile
 * without repeating the rotation.
 */
#include "ge/vk_ge_revolution_surfaces.h"

#include <cmath>
#include <numbers>

#include "kernel/vk_error.h"

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

double inFirstTurn(double angle) {
  // fmod keeps the sign of its argument, so a negative remainder is moved up by one turn: -pi/2
  // becomes 3 pi/2.
  double a = std::fmod(angle, kTwoPi);
  return a < 0.0 ? a + kTwoPi : a;
}

void requirePositive(double value, const wchar_t* what) {
  // Written as a negated comparison so that NaN is rejected as well as zero and negative values.
  if (!(value > 0.0)) throw VkError(eDegenerateGeometry, VkString().format(L"%ls must be above 0", what));
}
}  // namespace

VkGeRevolutionSurface::VkGeRevolutionSurface(const VkGePoint3d& origin, const VkGeVector3d& axis,
                                             const VkGeVector3d& refAxis)
    : m_origin(origin), m_axis(axis.normal()) {
  // Uses the already normalised m_axis to remove the axial part: axis (0, 0, 2) with refAxis (1,
  // 0, 1) gives (0, 0, 1) and (1, 0, 0).
  m_refAxis = (refAxis - m_axis * refAxis.dot(m_axis)).normal();
  if (!m_axis.isUnitLength() || !m_refAxis.isUnitLength()) {
    throw VkError(eDegenerateGeometry,
                  L"a surface of revolution needs an axis and a reference axis that are not parallel");
  }
}

double VkGeRevolutionSurface::periodInU() const {
  return kTwoPi;
}

VkGePoint3d VkGeRevolutionSurface::evalPoint(const VkGePoint2d& param) const {
  const Meridian m = meridian(param.y);
  const VkGeVector3d radial = m_refAxis * std::cos(param.x) + m_axis.cross(m_refAxis) * std::sin(param.x);
  return m_origin + radial * m.rho + m_axis * m.h;
}

VkGePoint3d VkGeRevolutionSurface::evalPoint(const VkGePoint2d& param, int numDeriv,
                                             VkArray<VkGeVector3d>& derivatives, VkGeVector3d& normal) const {
  const Meridian m = meridian(param.y);
  const VkGeVector3d y = m_axis.cross(m_refAxis);
  const VkGeVector3d radial = m_refAxis * std::cos(param.x) + y * std::sin(param.x);
  // The derivative of radial by u. It is the unit direction of travel about the axis, so Su is
  // this vector times the radius.
  const VkGeVector3d tangential = y * std::cos(param.x) - m_refAxis * std::sin(param.x);
  const VkGeVector3d su = tangential * m.rho, sv = radial * m.drho + m_axis * m.dh;
  derivatives.clear();
  if (numDeriv >= 1) {
    derivatives.append(su);
    derivatives.append(sv);
  }
  if (numDeriv >= 2) {
    // Differentiating radial twice by u gives its negative, hence Suu = -rho radial; Suv and Svv
    // follow from the first and second meridian derivatives.
    derivatives.append(radial * -m.rho);
    derivatives.append(tangential * m.drho);
    derivatives.append(radial * m.ddrho + m_axis * m.ddh);
  }
  normal = su.cross(sv);
  // Where Su vanishes, as on the axis where rho is 0, there is no direction to normalise and the
  // zero vector is reported.
  normal = normal.isZeroLength() ? VkGeVector3d() : normal.normal();
  return m_origin + radial * m.rho + m_axis * m.h;
}

VkGePoint2d VkGeRevolutionSurface::paramOf(const VkGePoint3d& point, const VkGeTol&) const {
  const VkGeVector3d d = point - m_origin;
  const double h = d.dot(m_axis);
  const VkGeVector3d radial = d - m_axis * h;
  const double along = radial.dot(m_refAxis), across = radial.dot(m_axis.cross(m_refAxis));
  // On the axis the angle is undefined and u is set to 0. Elsewhere atan2 answers in -pi to pi,
  // which inFirstTurn shifts to a non-negative angle.
  const double u = along == 0.0 && across == 0.0 ? 0.0 : inFirstTurn(std::atan2(across, along));
  return {u, meridianParamOf(radial.length(), h)};
}

// Compares the parametrisation, not just the set of points: a cylinder whose origin is moved along
// its axis, or whose refAxis is turned, is unequal. The type test must come first because the
// sameShape overrides cast to their own class.
bool VkGeRevolutionSurface::isEqualTo(const VkGeEntity3d& other, const VkGeTol& tol) const {
  if (other.type() != type()) return false;
  const auto& s = static_cast<const VkGeRevolutionSurface&>(other);
  return m_origin.isEqualTo(s.m_origin, tol) && m_axis.isEqualTo(s.m_axis, tol) &&
         m_refAxis.isEqualTo(s.m_refAxis, tol) && sameShape(s, tol.equalPoint());
}

VkGeRevolutionSurface& VkGeRevolutionSurface::transformBy(const VkGeMatrix3d& m) {
  const double scale = m.uniformScale();
  // A scale of 0 marks a matrix that scales unevenly. The test precedes the first change, so the
  // surface is intact when this throws.
  if (scale == 0.0) {
    throw VkError(eNotApplicable, L"a surface of revolution cannot follow a transform that scales unevenly");
  }
  m_origin.transformBy(m);
  // The axes are made unit again and the scale goes into the dimensions instead: a scale of 2
  // turns radius 3 into 6.
  m_axis.transformBy(m).normalize();
  m_refAxis.transformBy(m).normalize();
  scaleRadii(scale);
  return *this;
}

// --- cylinder ------------------------------------------------------------------

VkGeCylinder::VkGeCylinder(const VkGePoint3d& origin, const VkGeVector3d& axis, const VkGeVector3d& refAxis,
                           double radius)
    : VkGeRevolutionSurface(origin, axis, refAxis), m_radius(radius) {
  requirePositive(radius, L"the radius of a cylinder");
}

void VkGeCylinder::getEnvelope(VkGeInterval& uRange, VkGeInterval& vRange) const {
  uRange = VkGeInterval(0.0, kTwoPi);
  vRange = VkGeInterval();
}

VkGeRevolutionSurface::Meridian VkGeCylinder::meridian(double v) const {
  // A line parallel to the axis: constant radius, height equal to v, and so dh = 1 with the other
  // derivatives 0.
  return {m_radius, v, 0.0, 1.0, 0.0, 0.0};
}

double VkGeCylinder::meridianParamOf(double, double h) const {
  return h;
}

bool VkGeCylinder::sameShape(const VkGeRevolutionSurface& other, double tol) const {
  return std::fabs(m_radius - static_cast<const VkGeCylinder&>(other).m_radius) <= tol;
}

// --- cone ----------------------------------------------------------------------

VkGeCone::VkGeCone(const VkGePoint3d& origin, const VkGeVector3d& axis, const VkGeVector3d& refAxis,
                   double radius, double halfAngle)
    : VkGeRevolutionSurface(origin, axis, refAxis), m_radius(radius), m_halfAngle(halfAngle) {
  requirePositive(radius, L"the radius of a cone");
  // The angle is in radians and may be negative, which makes the cone narrow along the axis. Zero
  // would put the apex at infinity, and a right angle has no finite tangent.
  if (!(std::fabs(halfAngle) > 0.0 && std::fabs(halfAngle) < std::numbers::pi / 2.0)) {
    throw VkError(eDegenerateGeometry,
                  L"the half angle of a cone must lie strictly between 0 and 90 degrees");
  }
}

void VkGeCone::getEnvelope(VkGeInterval& uRange, VkGeInterval& vRange) const {
  uRange = VkGeInterval(0.0, kTwoPi);
  const double apex = -m_radius / std::tan(m_halfAngle);
  // The range stops at the apex and is open on the widening side. Radius 1 with 45 degrees starts
  // at v = -1 and runs upwards; with -45 degrees it ends at v = 1 and runs downwards.
  vRange = m_halfAngle > 0.0 ? VkGeInterval(true, false, apex, 0.0) : VkGeInterval(false, true, 0.0, apex);
}

VkGeRevolutionSurface::Meridian VkGeCone::meridian(double v) const {
  const double t = std::tan(m_halfAngle);
  return {m_radius + v * t, v, t, 1.0, 0.0, 0.0};
}

double VkGeCone::meridianParamOf(double rho, double h) const {
  // The foot of the perpendicular from (rho, h) on the line (r + v t, v).
  const double t = std::tan(m_halfAngle);
  // With r = 1, t = 1 and the point (3, 0), v is (0 + 2) / 2 = 1, the line point (2, 1).
  return (h + t * (rho - m_radius)) / (1.0 + t * t);
}

bool VkGeCone::sameShape(const VkGeRevolutionSurface& other, double tol) const {
  const auto& cone = static_cast<const VkGeCone&>(other);
  // The tolerance is a length, so the angle has its own fixed limit in radians.
  return std::fabs(m_radius - cone.m_radius) <= tol && std::fabs(m_halfAngle - cone.m_halfAngle) <= 1e-12;
}

// --- sphere --------------------------------------------------------------------

VkGeSphere::VkGeSphere(const VkGePoint3d& center, double radius, const VkGeVector3d& axis,
                       const VkGeVector3d& refAxis)
    : VkGeRevolutionSurface(center, axis, refAxis), m_radius(radius) {
  requirePositive(radius, L"the radius of a sphere");
}

void VkGeSphere::getEnvelope(VkGeInterval& uRange, VkGeInterval& vRange) const {
  uRange = VkGeInterval(0.0, kTwoPi);
  vRange = VkGeInterval(-std::numbers::pi / 2.0, std::numbers::pi / 2.0);
}

VkGeRevolutionSurface::Meridian VkGeSphere::meridian(double v) const {
  const double c = std::cos(v) * m_radius, s = std::sin(v) * m_radius;
  // Differentiating the half circle twice by v returns the negated point, hence -c and -s at the
  // end.
  return {c, s, -s, c, -c, -s};
}

double VkGeSphere::meridianParamOf(double rho, double h) const {
  // rho is a length and never negative, so the result stays within -pi/2 to pi/2. The radius
  // cancels out, and the centre gives 0.
  return std::atan2(h, rho);
}

bool VkGeSphere::sameShape(const VkGeRevolutionSurface& other, double tol) const {
  return std::fabs(m_radius - static_cast<const VkGeSphere&>(other).m_radius) <= tol;
}

// --- torus ---------------------------------------------------------------------

VkGeTorus::VkGeTorus(const VkGePoint3d& center, const VkGeVector3d& axis, const VkGeVector3d& refAxis,
                     double majorRadius, double minorRadius)
    : VkGeRevolutionSurface(center, axis, refAxis), m_majorRadius(majorRadius), m_minorRadius(minorRadius) {
  requirePositive(minorRadius, L"the minor radius of a torus");
  // Keeps the tube clear of the axis: the smallest radius, major minus minor, stays above 0.
  if (!(majorRadius > minorRadius)) {
    throw VkError(eDegenerateGeometry, L"the major radius of a torus must exceed its minor radius");
  }
}

void VkGeTorus::getEnvelope(VkGeInterval& uRange, VkGeInterval& vRange) const {
  uRange = VkGeInterval(0.0, kTwoPi);
  vRange = VkGeInterval(0.0, kTwoPi);
}

double VkGeTorus::periodInV() const {
  return kTwoPi;
}

VkGeRevolutionSurface::Meridian VkGeTorus::meridian(double v) const {
  const double c = std::cos(v) * m_minorRadius, s = std::sin(v) * m_minorRadius;
  return {m_majorRadius + c, s, -s, c, -c, -s};
}

double VkGeTorus::meridianParamOf(double rho, double h) const {
  // The angle is taken about the centre of the tube. With major radius 5, the point rho = 5, h =
  // -1 gives -pi/2, moved to 3 pi/2.
  return inFirstTurn(std::atan2(h, rho - m_majorRadius));
}

bool VkGeTorus::sameShape(const VkGeRevolutionSurface& other, double tol) const {
  const auto& torus = static_cast<const VkGeTorus&>(other);
  return std::fabs(m_majorRadius - torus.m_majorRadius) <= tol &&
         std::fabs(m_minorRadius - torus.m_minorRadius) <= tol;
}
