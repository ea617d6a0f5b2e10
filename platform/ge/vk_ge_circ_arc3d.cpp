/*
 * Implements a circular arc as a center, two perpendicular unit vectors, a radius and an angle
 * range. The constructors that take geometry pass through set, which makes the vectors unit and
 * perpendicular and orders the angles. Points come from evalPoint, with the second axis derived
 * from normal and refVec on demand. Going the other way, an angle found by atan2 must pass through
 * angleFrom before it is compared with m_endAng, because the range may start at any angle.
 */
#include "ge/vk_ge_circ_arc3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ge/vk_ge_plane.h"
#include "kernel/vk_error.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDefaultStep = std::numbers::pi / 18.0;

// The angle brought into [start, start + 2 pi).
double angleFrom(double angle, double start) {
  // fmod keeps the sign of its first argument: -pi/2 with start 0 stays negative, and the added
  // turn makes it 3 pi/2.
  double a = std::fmod(angle - start, kTwoPi);
  if (a < 0.0) a += kTwoPi;
  return start + a;
}

}  // namespace

VkGeCircArc3d::VkGeCircArc3d() = default;

VkGeCircArc3d::VkGeCircArc3d(const VkGePoint3d& center, const VkGeVector3d& normal, double radius) {
  set(center, normal, normal.perpVector(), radius, 0.0, kTwoPi);
}

VkGeCircArc3d::VkGeCircArc3d(const VkGePoint3d& center, const VkGeVector3d& normal,
                             const VkGeVector3d& refVec, double radius, double startAng, double endAng) {
  set(center, normal, refVec, radius, startAng, endAng);
}

VkGeCircArc3d::VkGeCircArc3d(const VkGePoint3d& start, const VkGePoint3d& mid, const VkGePoint3d& end) {
  const VkGeVector3d u = mid - start, v = end - start, w = u.cross(v);
  const double wSqrd = w.lengthSqrd();
  // The squared cross product is |u|^2 |v|^2 sin^2, so the test is on the angle and does not
  // depend on the size of the arc. Equal start and end points are refused too.
  if (wSqrd <= 1e-24 * u.lengthSqrd() * v.lengthSqrd() || wSqrd == 0.0) {
    throw VkError(eDegenerateGeometry, L"an arc through three points needs points that are not on one line");
  }
  // Circumcenter of the triangle. For (1, 0, 0), (0, 1, 0), (-1, 0, 0): w is (0, 0, 2), the cross
  // product is (-8, 0, 0), and dividing by 8 leads to the center (0, 0, 0).
  const VkGePoint3d c = start + (v * u.lengthSqrd() - u * v.lengthSqrd()).cross(w) / (2.0 * wSqrd);
  const VkGeVector3d ref = start - c;
  const VkGeVector3d n = w.normal();
  set(c, n, ref, ref.length(), 0.0, 0.0);
  // Must follow set, which writes m_endAng itself. The start is at angle 0 because ref points to
  // it.
  m_endAng = ref.angleTo(end - c, n);
}

void VkGeCircArc3d::set(const VkGePoint3d& center, const VkGeVector3d& normal, const VkGeVector3d& refVec,
                        double radius, double startAng, double endAng) {
  const VkGeVector3d n = normal.normal();
  // Removes the part of refVec along the normal: normal (0, 0, 2) with refVec (1, 0, 5) gives (1,
  // 0, 0).
  const VkGeVector3d ref = (refVec - n * refVec.dot(n)).normal();
  if (!n.isUnitLength() || !ref.isUnitLength()) {
    throw VkError(eDegenerateGeometry, L"an arc needs a normal and a reference vector that are not parallel");
  }
  // Written as a negation so that NaN is refused as well. The checks precede the assignments, so a
  // throw leaves the arc unchanged.
  if (!(radius > 0.0)) throw VkError(eDegenerateGeometry, L"an arc needs a radius above 0");
  m_center = center;
  m_normal = n;
  m_refVec = ref;
  m_radius = radius;
  m_startAng = startAng;
  // An end below the start is moved up by whole turns: 3 pi/2 to pi/2 becomes 3 pi/2 to 5 pi/2. A
  // range over one turn is cut to 2 pi.
  m_endAng = endAng < startAng ? angleFrom(endAng, startAng) : std::min(endAng, startAng + kTwoPi);
}

void VkGeCircArc3d::getPlane(VkGePlane& plane) const {
  plane.set(m_center, m_refVec, yAxis());
}

VkGeCircArc3d* VkGeCircArc3d::copy() const {
  return new VkGeCircArc3d(*this);
}

bool VkGeCircArc3d::isEqualTo(const VkGeEntity3d& other, const VkGeTol& tol) const {
  if (other.type() != type()) return false;
  const auto& arc = static_cast<const VkGeCircArc3d&>(other);
  if (!m_center.isEqualTo(arc.m_center, tol) || std::fabs(m_radius - arc.m_radius) > tol.equalPoint() ||
      !m_normal.isEqualTo(arc.m_normal, tol)) {
    return false;
  }
  // Full circles are the same curve wherever their angle 0 lies, so their start points are not
  // compared.
  if (isClosed(tol) && arc.isClosed(tol)) return true;
  return startPoint().isEqualTo(arc.startPoint(), tol) && endPoint().isEqualTo(arc.endPoint(), tol);
}

VkGeCircArc3d& VkGeCircArc3d::transformBy(const VkGeMatrix3d& m) {
  // Both axes are taken before any member changes, since yAxis depends on m_refVec and m_normal.
  VkGeVector3d x = m_refVec, y = yAxis();
  x.transformBy(m);
  y.transformBy(m);
  const double scale = x.length();
  if (m.uniformScale() == 0.0 || scale == 0.0) {
    throw VkError(eNotApplicable, L"a circular arc cannot follow a transform that scales unevenly");
  }
  m_center.transformBy(m);
  m_radius *= scale;
  m_refVec = x / scale;
  // Rebuilt from the moved axes and not transformed itself, so under a mirror each angle still
  // names the image of the same point and the angle range stays valid.
  m_normal = x.cross(y).normal();
  return *this;
}

VkGeInterval VkGeCircArc3d::getInterval() const {
  return VkGeInterval(m_startAng, m_endAng);
}

VkGePoint3d VkGeCircArc3d::evalPoint(double param) const {
  return m_center + (m_refVec * std::cos(param) + yAxis() * std::sin(param)) * m_radius;
}

VkGePoint3d VkGeCircArc3d::evalPoint(double param, int numDeriv, VkArray<VkGeVector3d>& derivatives) const {
  const VkGeVector3d x = m_refVec, y = yAxis();
  derivatives.clear();
  // The k-th derivative of (cos t, sin t) is (cos, sin) at t + k pi / 2.
  for (int k = 1; k <= numDeriv; ++k) {
    const double t = param + k * std::numbers::pi / 2.0;
    derivatives.append((x * std::cos(t) + y * std::sin(t)) * m_radius);
  }
  return evalPoint(param);
}

double VkGeCircArc3d::paramOf(const VkGePoint3d& point, const VkGeTol&) const {
  const VkGeVector3d d = point - m_center;
  const double along = d.dot(m_refVec), across = d.dot(yAxis());
  // The center is equally far from every point of the arc; the start angle is the answer chosen.
  if (along == 0.0 && across == 0.0) return m_startAng;
  // On an arc from 3 pi/2 to 5 pi/2, a point at angle 0 becomes 2 pi and so counts as inside.
  const double t = angleFrom(std::atan2(across, along), m_startAng);
  if (t <= m_endAng) return t;
  return point.distanceTo(startPoint()) <= point.distanceTo(endPoint()) ? m_startAng : m_endAng;
}

double VkGeCircArc3d::length(double fromParam, double toParam, double) const {
  return std::fabs(toParam - fromParam) * m_radius;
}

bool VkGeCircArc3d::isClosed(const VkGeTol& tol) const {
  return m_endAng - m_startAng >= kTwoPi - 1e-12 || startPoint().isEqualTo(endPoint(), tol);
}

// The range [0, pi/2] becomes [-pi/2, 0], so the old end is the new start and the points stay the
// same.
VkGeCircArc3d& VkGeCircArc3d::reverseParam() {
  // With the normal turned over, the angle of every point changes sign.
  m_normal.negate();
  const double start = m_startAng;
  m_startAng = -m_endAng;
  m_endAng = -start;
  return *this;
}

VkGeExtents3d VkGeCircArc3d::getExtents() const {
  VkGeExtents3d box;
  box.addPoint(startPoint()).addPoint(endPoint());
  const VkGeVector3d x = m_refVec, y = yAxis();
  const double xs[3] = {x.x, x.y, x.z}, ys[3] = {y.x, y.y, y.z};
  for (int axis = 0; axis < 3; ++axis) {
    // Coordinate k is c_k + r (x_k cos t + y_k sin t): extreme where tan t = y_k / x_k.
    const double extreme = std::atan2(ys[axis], xs[axis]);
    for (double t : {extreme, extreme + std::numbers::pi}) {
      // For a quarter of the unit circle, 0 to pi/2 in XY, the extremes at 0 and pi/2 are kept
      // while those at pi and 3 pi/2 fall outside, giving a box from (0, 0) to (1, 1).
      const double inRange = angleFrom(t, m_startAng);
      if (inRange <= m_endAng) box.addPoint(evalPoint(inRange));
    }
  }
  return box;
}

void VkGeCircArc3d::sampleParams(double from, double to, double approxEps, VkArray<double>& params) const {
  double step = kDefaultStep;
  if (approxEps > 0.0) {
    // A chord over angle s lies at most r (1 - cos(s/2)) from the arc, solved here for s. Radius
    // 10 and tolerance 0.1 give about 0.283, hence 23 pieces for a full circle.
    step = approxEps < m_radius ? 2.0 * std::acos(1.0 - approxEps / m_radius) : std::numbers::pi / 2.0;
    step = std::min(step, std::numbers::pi / 2.0);
  }
  // The small deduction keeps rounding from adding a piece when the division comes out whole.
  const double wanted = std::ceil((to - from) / step - 1e-9);
  // Compared as a double before the cast, because a tiny tolerance can make the count too large
  // for an int.
  const int pieces = wanted >= kMaxSamplesByTolerance - 1 ? kMaxSamplesByTolerance - 1
                                                          : std::max(1, static_cast<int>(wanted));
  for (int i = 0; i <= pieces; ++i) params.append(from + (to - from) * i / pieces);
}
