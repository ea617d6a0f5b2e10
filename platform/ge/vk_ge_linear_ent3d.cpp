/*
 * Implements the straight curves: an endless line through a point and a segment between two
 * points. The line keeps a unit direction, so its parameter is a distance, while the segment runs
 * from 0 to 1, so its parameter is a fraction. Both replace the numeric searches and integrals of
 * VkGeCurve3d by direct formulas and share one helper for derivatives.
 */
#include "ge/vk_ge_linear_ent3d.h"

#include <algorithm>
#include <cmath>

#include "kernel/vk_error.h"

namespace {

VkGePoint3d evalWithDerivatives(const VkGePoint3d& p, const VkGeVector3d& velocity, int numDeriv,
                                VkArray<VkGeVector3d>& derivatives) {
  derivatives.clear();
  // The speed of a straight curve is constant, so the derivatives after the first are zero
  // vectors.
  for (int i = 0; i < numDeriv; ++i) derivatives.append(i == 0 ? velocity : VkGeVector3d());
  return p;
}

}  // namespace

bool VkGeLinearEnt3d::isKindOf(VkGe::EntityId kind) const {
  return kind == VkGe::kLinearEnt3d || VkGeCurve3d::isKindOf(kind);
}

// --- VkGeLine3d ---------------------------------------------------------------

VkGeLine3d::VkGeLine3d() = default;

VkGeLine3d::VkGeLine3d(const VkGePoint3d& point, const VkGeVector3d& direction)
    : m_point(point), m_direction(direction.normal()) {
  // Tested on the caller's vector, not on the normalized member. The throw leaves no line behind.
  if (direction.isZeroLength())
    throw VkError(eDegenerateGeometry, L"a line needs a direction that is not zero");
}

VkGeLine3d* VkGeLine3d::copy() const {
  return new VkGeLine3d(*this);
}

bool VkGeLine3d::isEqualTo(const VkGeEntity3d& other, const VkGeTol& tol) const {
  if (other.type() != type()) return false;
  const auto& line = static_cast<const VkGeLine3d&>(other);
  // Two lines may be stored with different points along the same line, so one line's point is
  // measured against the other line instead of comparing the points.
  return m_direction.isParallelTo(line.m_direction, tol) && line.distanceTo(m_point, tol) <= tol.equalPoint();
}

VkGeLine3d& VkGeLine3d::transformBy(const VkGeMatrix3d& m) {
  m_point.transformBy(m);
  // Normalizing again keeps the parameter a distance. Under a uniform scaling by 2 the point at
  // parameter 3 is therefore found at 6 afterwards.
  m_direction.transformBy(m).normalize();
  return *this;
}

VkGeInterval VkGeLine3d::getInterval() const {
  // Being unbounded on both sides, a line has no start or end point, a whole length of 0 and no
  // samples unless a bounded range is passed.
  return VkGeInterval();
}

VkGePoint3d VkGeLine3d::evalPoint(double param) const {
  return m_point + m_direction * param;
}

VkGePoint3d VkGeLine3d::evalPoint(double param, int numDeriv, VkArray<VkGeVector3d>& derivatives) const {
  return evalWithDerivatives(evalPoint(param), m_direction, numDeriv, derivatives);
}

double VkGeLine3d::paramOf(const VkGePoint3d& point, const VkGeTol&) const {
  // The projection needs no division because the direction has length 1. No clamping either, as
  // the line has no ends.
  return (point - m_point).dot(m_direction);
}

double VkGeLine3d::length(double fromParam, double toParam, double) const {
  return std::fabs(toParam - fromParam);
}

VkGeLine3d& VkGeLine3d::reverseParam() {
  // The stored point stays at parameter 0; what was at parameter 4 is now at -4.
  m_direction.negate();
  return *this;
}

// --- VkGeLineSeg3d ------------------------------------------------------------

void VkGeLineSeg3d::set(const VkGePoint3d& start, const VkGePoint3d& end) {
  m_start = start;
  m_end = end;
}

VkGePoint3d VkGeLineSeg3d::midPoint() const {
  return m_start + (m_end - m_start) * 0.5;
}

VkGeLineSeg3d* VkGeLineSeg3d::copy() const {
  return new VkGeLineSeg3d(*this);
}

bool VkGeLineSeg3d::isEqualTo(const VkGeEntity3d& other, const VkGeTol& tol) const {
  if (other.type() != type()) return false;
  const auto& seg = static_cast<const VkGeLineSeg3d&>(other);
  return m_start.isEqualTo(seg.m_start, tol) && m_end.isEqualTo(seg.m_end, tol);
}

VkGeLineSeg3d& VkGeLineSeg3d::transformBy(const VkGeMatrix3d& m) {
  m_start.transformBy(m);
  m_end.transformBy(m);
  return *this;
}

VkGeInterval VkGeLineSeg3d::getInterval() const {
  return VkGeInterval(0.0, 1.0);
}

VkGePoint3d VkGeLineSeg3d::evalPoint(double param) const {
  return m_start + (m_end - m_start) * param;
}

VkGePoint3d VkGeLineSeg3d::evalPoint(double param, int numDeriv, VkArray<VkGeVector3d>& derivatives) const {
  // The derivative is the full vector from start to end, not a unit one, since the parameter
  // covers the segment in one step of 1.
  return evalWithDerivatives(evalPoint(param), m_end - m_start, numDeriv, derivatives);
}

// evalPoint(0) and evalPoint(1) bit for bit, which need not be m_start and
// m_end themselves: start + (end - start) * 1 may round, and a -0 start
// plus 0 times a positive difference is +0.
bool VkGeLineSeg3d::hasStartPoint(VkGePoint3d& point) const {
  // The qualified name calls this class's evaluation directly, without virtual dispatch.
  point = VkGeLineSeg3d::evalPoint(0.0);
  return true;
}

bool VkGeLineSeg3d::hasEndPoint(VkGePoint3d& point) const {
  point = VkGeLineSeg3d::evalPoint(1.0);
  return true;
}

double VkGeLineSeg3d::paramOf(const VkGePoint3d& point, const VkGeTol&) const {
  const VkGeVector3d d = m_end - m_start;
  const double lengthSqrd = d.lengthSqrd();
  // When start and end coincide every parameter gives the same point, and the division below would
  // be by zero.
  if (lengthSqrd == 0.0) return 0.0;
  // The clamp sends points beyond an end to that end. On a segment from (0, 0, 0) to (10, 0, 0)
  // the point (25, 0, 0) gives 250 / 100 = 2.5, cut to 1.
  return std::clamp((point - m_start).dot(d) / lengthSqrd, 0.0, 1.0);
}

double VkGeLineSeg3d::length(double fromParam, double toParam, double) const {
  // Parameters are fractions, so from 0.25 to 0.75 on a segment 10 long the length is 5.
  return std::fabs(toParam - fromParam) * m_start.distanceTo(m_end);
}

VkGeLineSeg3d& VkGeLineSeg3d::reverseParam() {
  std::swap(m_start, m_end);
  return *this;
}

VkGeExtents3d VkGeLineSeg3d::getExtents() const {
  // The two ends span the exact box, so no sampling is needed.
  return VkGeExtents3d().addPoint(m_start).addPoint(m_end);
}

VkGeVector3d VkGeLineSeg3d::direction() const {
  return (m_end - m_start).normal();
}

// A chord of a straight piece lies on the piece itself, so the tolerance plays no part.
void VkGeLineSeg3d::sampleParams(double from, double to, double, VkArray<double>& params) const {
  params.append(from);
  params.append(to);
}
