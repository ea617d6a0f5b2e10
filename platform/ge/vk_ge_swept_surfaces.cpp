/*
 * Builds surfaces by moving a curve, either about an axis or along a straight direction. Each
 * surface owns a clone of the curve it is given. The revolved surface keeps its clone in the
 * coordinates of its own half plane and feeds the base class through meridian, whereas the
 * extruded surface keeps its clone in model coordinates and does its own evaluation and inversion.
 */
#include "ge/vk_ge_swept_surfaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kernel/vk_error.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Samples by which a meridian is checked to lie in its half plane.
constexpr int kMeridianChecks = 32;

std::unique_ptr<VkGeCurve3d> copyOf(const VkGeCurve3d& curve) {
  return std::unique_ptr<VkGeCurve3d>(curve.copy());
}

}  // namespace

// --- surface of revolution of a meridian curve ----------------------------------

VkGeRevolvedSurface::VkGeRevolvedSurface(const VkGePoint3d& origin, const VkGeVector3d& axis,
                                         const VkGeVector3d& refAxis, const VkGeCurve3d& meridian)
    : VkGeRevolutionSurface(origin, axis, refAxis), m_meridian(copyOf(meridian)) {
  // Model coordinates to meridian coordinates: x along the reference axis,
  // y along the axis, z off the half plane.
  VkGeMatrix3d frame;
  // The accessors are called through this because the parameters of the same names hide them, and
  // the frame needs the unit, perpendicular axes made by the base constructor.
  frame.setCoordSystem(this->origin(), this->refAxis(), this->axis(), this->refAxis().cross(this->axis()));
  // From here on the curve's x is the radius and its y the height, which the methods below read
  // directly.
  m_meridian->transformBy(frame.inverse());
  VkArray<VkGePoint3d> samples;
  m_meridian->getSamplePoints(kMeridianChecks, samples);
  const double tol = VkGeContext::gTol.equalPoint();
  for (const VkGePoint3d& p : samples) {
    // A slightly negative x is accepted so that a meridian may touch the axis despite rounding.
    if (std::fabs(p.z) > tol || p.x < -tol) {
      throw VkError(
          eDegenerateGeometry,
          L"the meridian of a surface of revolution must lie in the half plane of its reference axis");
    }
  }
}

// The curve is held by a unique_ptr, so a copy needs its own clone; transforming one surface then
// leaves the other alone.
VkGeRevolvedSurface::VkGeRevolvedSurface(const VkGeRevolvedSurface& other)
    : VkGeRevolutionSurface(other), m_meridian(copyOf(*other.m_meridian)) {}

void VkGeRevolvedSurface::getEnvelope(VkGeInterval& uRange, VkGeInterval& vRange) const {
  uRange = VkGeInterval(0.0, kTwoPi);
  vRange = m_meridian->getInterval();
}

VkGeRevolutionSurface::Meridian VkGeRevolvedSurface::meridian(double v) const {
  VkArray<VkGeVector3d> d;
  // Two derivatives are requested because d[0] and d[1] are both read below.
  const VkGePoint3d p = m_meridian->evalPoint(v, 2, d);
  return {p.x, p.y, d[0].x, d[0].y, d[1].x, d[1].y};
}

double VkGeRevolvedSurface::meridianParamOf(double rho, double h) const {
  return m_meridian->paramOf(VkGePoint3d(rho, h, 0.0));
}

void VkGeRevolvedSurface::scaleRadii(double factor) {
  // The base class moves the frame, so the local curve only needs scaling about its own origin,
  // which is the surface's origin.
  m_meridian->transformBy(VkGeMatrix3d().setToScaling(factor));
}

bool VkGeRevolvedSurface::sameShape(const VkGeRevolutionSurface& other, double tol) const {
  return m_meridian->isEqualTo(*static_cast<const VkGeRevolvedSurface&>(other).m_meridian,
                               VkGeTol(tol, VkGeContext::gTol.equalVector()));
}

// --- surface of linear extrusion ------------------------------------------------

VkGeExtrudedSurface::VkGeExtrudedSurface(const VkGeCurve3d& curve, const VkGeVector3d& direction,
                                         const VkGeVector3d& planeNormal)
    : m_curve(copyOf(curve)), m_direction(direction.normal()), m_planeNormal(planeNormal.normal()) {
  // The dot product is the divisor in paramOf; a direction lying in the curve's plane would make
  // it zero.
  if (!m_direction.isUnitLength() || !m_planeNormal.isUnitLength() ||
      std::fabs(m_direction.dot(m_planeNormal)) <= 1e-9) {
    throw VkError(eDegenerateGeometry,
                  L"a surface of linear extrusion needs a direction off the plane of its curve");
  }
  // The start of the curve serves as a known point of its plane, from which paramOf measures
  // height.
  m_anchor = m_curve->evalPoint(m_curve->getInterval().lowerBound());
}

VkGeExtrudedSurface::VkGeExtrudedSurface(const VkGeExtrudedSurface& other)
    : VkGeSurface(other),
      m_curve(copyOf(*other.m_curve)),
      m_direction(other.m_direction),
      m_planeNormal(other.m_planeNormal),
      m_anchor(other.m_anchor) {}

bool VkGeExtrudedSurface::isEqualTo(const VkGeEntity3d& other, const VkGeTol& tol) const {
  if (other.type() != type()) return false;
  const auto& s = static_cast<const VkGeExtrudedSurface&>(other);
  // The plane normal and anchor are not compared, since evaluated points depend only on the curve
  // and the direction.
  return m_direction.isEqualTo(s.m_direction, tol) && m_curve->isEqualTo(*s.m_curve, tol);
}

VkGeExtrudedSurface& VkGeExtrudedSurface::transformBy(const VkGeMatrix3d& m) {
  if (m.uniformScale() == 0.0) {
    throw VkError(eNotApplicable,
                  L"a surface of linear extrusion cannot follow a transform that scales unevenly");
  }
  m_curve->transformBy(m);
  // Normalising keeps v a true length along the direction; the scale shows up in the curve and the
  // anchor.
  m_direction.transformBy(m).normalize();
  m_planeNormal.transformBy(m).normalize();
  m_anchor.transformBy(m);
  return *this;
}

VkGePoint3d VkGeExtrudedSurface::evalPoint(const VkGePoint2d& param) const {
  return m_curve->evalPoint(param.x) + m_direction * param.y;
}

VkGePoint3d VkGeExtrudedSurface::evalPoint(const VkGePoint2d& param, int numDeriv,
                                           VkArray<VkGeVector3d>& derivatives, VkGeVector3d& normal) const {
  VkArray<VkGeVector3d> d;
  // Derivatives are fetched whatever numDeriv is, because the normal needs the tangent d[0].
  const VkGePoint3d p = m_curve->evalPoint(param.x, 2, d);
  derivatives.clear();
  if (numDeriv >= 1) {
    derivatives.append(d[0]);
    derivatives.append(m_direction);
  }
  if (numDeriv >= 2) {
    derivatives.append(d[1]);
    // The direction is constant, so Suv and Svv are zero.
    derivatives.append(VkGeVector3d());
    derivatives.append(VkGeVector3d());
  }
  normal = d[0].cross(m_direction);
  normal = normal.isZeroLength() ? VkGeVector3d() : normal.normal();
  return p + m_direction * param.y;
}

VkGePoint2d VkGeExtrudedSurface::paramOf(const VkGePoint3d& point, const VkGeTol& tol) const {
  // Back along the direction into the curve's plane, then onto the curve:
  // exact for points on the surface. A point off an oblique surface is then
  // brought to its foot by Newton steps on (S - P) . Su = (S - P) . Sv = 0.
  const double v0 = (point - m_anchor).dot(m_planeNormal) / m_direction.dot(m_planeNormal);
  // Height above the plane divided by the direction's share of the normal: at height 4 with
  // direction (0.6, 0, 0.8) over the XY plane, v0 is 4 / 0.8 = 5.
  VkGePoint2d uv(m_curve->paramOf(point - m_direction * v0, tol), v0);
  const VkGeInterval range = m_curve->getInterval();
  for (int iteration = 0; iteration < 20; ++iteration) {
    VkArray<VkGeVector3d> d;
    const VkGeVector3d r = m_curve->evalPoint(uv.x, 2, d) + m_direction * uv.y - point;
    const double fu = r.dot(d[0]), fv = r.dot(m_direction);
    // Second derivatives of half the squared distance: a for u, b mixed, and c for v, which is 1
    // because the direction is unit.
    const double a = d[0].lengthSqrd() + r.dot(d[1]), b = d[0].dot(m_direction), c = 1.0;
    const double det = a * c - b * b;
    // Without a positive determinant the step need not lead to a minimum, so the current estimate
    // is kept. The negated form also stops on NaN.
    if (!(det > 0.0)) break;
    const double du = (c * fu - b * fv) / det, dv = (a * fv - b * fu) / det;
    // u is held to the curve's interval, while v has no limits.
    uv.x = std::clamp(uv.x - du, range.lowerBound(), range.upperBound());
    uv.y -= dv;
    // Multiplying du by the tangent length turns it into a distance comparable with dv. The loop
    // ends once the step is a thousandth of the point tolerance, or after 20 rounds.
    if (std::fabs(du) * d[0].length() + std::fabs(dv) <= tol.equalPoint() * 1e-3) break;
  }
  return uv;
}

void VkGeExtrudedSurface::getEnvelope(VkGeInterval& uRange, VkGeInterval& vRange) const {
  uRange = m_curve->getInterval();
  vRange = VkGeInterval();
}
