/*
 * Evaluates, measures and inverts a chain of straight segments whose parameter counts vertices.
 * The integer part of a parameter picks the segment and the fraction the place along it, a
 * convention shared by evalPoint, paramOf, length and sampleParams. A default-constructed polyline
 * has no vertices, so the methods also handle that case.
 */
#include "ge/vk_ge_polyline3d.h"

#include <algorithm>
#include <cmath>

#include "ge/vk_ge_linear_ent3d.h"
#include "kernel/vk_error.h"

VkGePolyline3d::VkGePolyline3d(const VkArray<VkGePoint3d>& vertices) : m_vertices(vertices) {
  if (m_vertices.size() < 2) throw VkError(eInvalidInput, L"a polyline needs at least two vertices");
}

VkGePolyline3d* VkGePolyline3d::copy() const {
  return new VkGePolyline3d(*this);
}

bool VkGePolyline3d::isEqualTo(const VkGeEntity3d& other, const VkGeTol& tol) const {
  if (other.type() != type()) return false;
  const auto& poly = static_cast<const VkGePolyline3d&>(other);
  if (poly.m_vertices.size() != m_vertices.size()) return false;
  for (unsigned i = 0; i < m_vertices.size(); ++i) {
    if (!m_vertices[i].isEqualTo(poly.m_vertices[i], tol)) return false;
  }
  return true;
}

VkGePolyline3d& VkGePolyline3d::transformBy(const VkGeMatrix3d& m) {
  for (VkGePoint3d& p : m_vertices) p.transformBy(m);
  return *this;
}

VkGeInterval VkGePolyline3d::getInterval() const {
  // The maximum turns the -1 of an empty polyline into the interval [0, 0].
  return VkGeInterval(0.0, std::max(0.0, static_cast<double>(numVertices() - 1)));
}

VkGePoint3d VkGePolyline3d::evalPoint(double param) const {
  VkArray<VkGeVector3d> unused;
  return evalPoint(param, 0, unused);
}

VkGePoint3d VkGePolyline3d::evalPoint(double param, int numDeriv, VkArray<VkGeVector3d>& derivatives) const {
  derivatives.clear();
  if (m_vertices.isEmpty()) return VkGePoint3d();
  const int last = numVertices() - 1;
  if (last == 0) {
    for (int k = 0; k < numDeriv; ++k) derivatives.append(VkGeVector3d());
    return m_vertices[0];
  }
  // The clamp lets the last vertex belong to the last segment: with three vertices, parameter 2
  // uses piece 1 at fraction 1. Parameters outside the interval extend the first or last segment
  // in a straight line.
  const int piece = std::clamp(static_cast<int>(std::floor(param)), 0, last - 1);
  const VkGePoint3d& a = m_vertices[piece];
  const VkGeVector3d d = m_vertices[piece + 1] - a;
  for (int k = 0; k < numDeriv; ++k) derivatives.append(k == 0 ? d : VkGeVector3d());
  return a + d * (param - piece);
}

double VkGePolyline3d::paramOf(const VkGePoint3d& point, const VkGeTol& tol) const {
  double best = 0.0, bestDist = -1.0;
  for (int i = 0; i + 1 < numVertices(); ++i) {
    const VkGeLineSeg3d piece(m_vertices[i], m_vertices[i + 1]);
    const double t = piece.paramOf(point, tol);
    const double dist = piece.evalPoint(t).distanceTo(point);
    // A negative bestDist means that no segment has been tried yet. The strict comparison keeps
    // the earlier segment on a tie, and without segments the answer is 0.
    if (bestDist < 0.0 || dist < bestDist) {
      best = i + t;
      bestDist = dist;
    }
  }
  return best;
}

double VkGePolyline3d::length(double fromParam, double toParam, double) const {
  if (fromParam > toParam) std::swap(fromParam, toParam);
  double sum = 0.0;
  for (int i = 0; i + 1 < numVertices(); ++i) {
    // Overlap of the requested range with segment i, as a fraction of that segment. For segments
    // of length 2 and 4, the range 0.5 to 1.5 gives 0.5 * 2 + 0.5 * 4 = 3; parts beyond the ends
    // add nothing.
    const double a = std::max(fromParam, static_cast<double>(i)), b = std::min(toParam, i + 1.0);
    if (b > a) sum += (b - a) * m_vertices[i].distanceTo(m_vertices[i + 1]);
  }
  return sum;
}

VkGePolyline3d& VkGePolyline3d::reverseParam() {
  m_vertices.reverse();
  return *this;
}

VkGeExtents3d VkGePolyline3d::getExtents() const {
  return VkGeExtents3d().addPoints(m_vertices);
}

void VkGePolyline3d::sampleParams(double from, double to, double, VkArray<double>& params) const {
  params.append(from);
  // Adds the vertices strictly between the ends, so that no corner is cut: 0.5 to 2 yields 0.5, 1,
  // 2.
  for (int i = static_cast<int>(std::floor(from)) + 1; i < to; ++i) params.append(i);
  params.append(to);
}
