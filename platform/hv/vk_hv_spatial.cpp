/*
 * Keeps a chain of curves joined end to start and works out its samples, plane, sense and other
 * measures. The work runs in stages: curveSamples feeds distinctSamples, and from that come both
 * the plane frame and the Newell vector of isCCW. Each stage is computed on first demand and kept
 * in a mutable member, so a change to m_curves has to go through setCurves or appendCurve, which
 * drop all four. References handed out from these members last only until such a change.
 */
#include "hv/vk_hv_spatial.h"

#include <cmath>

#include "br/vk_br_polygon_math.h"
#include "kernel/vk_rx_object_impl.h"

namespace {
VkRxObjectPtr newCurveLoop() {
  return VkRxObjectImpl<VkHvCurveLoop, VkRxObject>::createObject();
}
}  // namespace

VK_RX_DEFINE_MEMBERS_CTOR(VkHvCurveLoop, VkRxObject, newCurveLoop);
VK_RX_DEFINE_MEMBERS(VkHvRoomElem, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvAreaMeasureElem, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvZoneElement, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvSiteSurface, VkHvHostObj);

VkSmartPtr<VkHvCurveLoop> VkHvCurveLoop::create() {
  return VkSmartPtr<VkHvCurveLoop>(desc()->create());
}

bool VkHvCurveLoop::continuesWith(const VkGeCurve3d& curve) const {
  VkGePoint3d start, end, loopEnd;
  if (!curve.hasStartPoint(start) || !curve.hasEndPoint(end)) return false;
  // Only the end of the last curve is tested, so a loop that already closes still takes a curve
  // that starts at its closing point.
  return m_curves.isEmpty() || (m_curves.last()->hasEndPoint(loopEnd) && loopEnd.isEqualTo(start));
}

void VkHvCurveLoop::setCurves(Curves curves) {
  m_curves = std::move(curves);
  m_curveSamples.reset();
  m_distinctSamples.reset();
  m_plane.reset();
  m_newell.reset();
}

void VkHvCurveLoop::appendCurve(const VkSharedPtr<VkGeCurve3d>& curve) {
  m_curves.append(curve);
  m_curveSamples.reset();
  m_distinctSamples.reset();
  m_plane.reset();
  m_newell.reset();
}

bool VkHvCurveLoop::append(const VkHvGCurve& curve) {
  const VkGeCurve3d* ge = curve.geCurve();
  if (!ge || !continuesWith(*ge)) return false;
  appendCurve(VkSharedPtr<VkGeCurve3d>(ge->copy()));
  return true;
}

bool VkHvCurveLoop::append(const VkSharedPtr<VkGeCurve3d>& curve) {
  if (!curve || !continuesWith(*curve)) return false;
  appendCurve(curve);
  return true;
}

std::unique_ptr<VkHvCurveLoop::CurveIterator> VkHvCurveLoop::GetCurveLoopIterator() const {
  VkArray<VkHvGCurvePtr> nodes;
  for (const auto& curve : m_curves) nodes.append(VkHvGCurve::create(curve->copy()));
  return std::make_unique<VkHvArrayIterator<VkHvGCurvePtr>>(nodes);
}

bool VkHvCurveLoop::getIsOpen() const {
  VkGePoint3d first, last;
  return m_curves.isEmpty() || !m_curves.first()->hasStartPoint(first) ||
         !m_curves.last()->hasEndPoint(last) || !first.isEqualTo(last);
}

const VkArray<VkArray<VkGePoint3d>>& VkHvCurveLoop::curveSamples() const {
  if (!m_curveSamples) {
    VkArray<VkArray<VkGePoint3d>> samples(m_curves.size());
    for (const auto& curve : m_curves) {
      VkArray<VkGePoint3d> points;
      curve->appendSamplePoints(nullptr, 0.0, points);
      samples.append(std::move(points));
    }
    m_curveSamples = std::move(samples);
  }
  return *m_curveSamples;
}

void VkHvCurveLoop::appendDistinctSample(std::vector<VkGePoint3d>& samples, const VkGePoint3d& point) {
  // Only the last kept point is compared, so a point met again later stays. Square sides sampled
  // as A B, B C, C D, D A give A B C D A, with the start repeated at the end.
  if (samples.empty() || !samples.back().isEqualTo(point)) samples.push_back(point);
}

const std::vector<VkGePoint3d>& VkHvCurveLoop::distinctSamples() const {
  if (!m_distinctSamples) {
    std::vector<VkGePoint3d> points;
    for (const VkArray<VkGePoint3d>& samples : curveSamples()) {
      for (const VkGePoint3d& p : samples) appendDistinctSample(points, p);
    }
    m_distinctSamples = std::move(points);
  }
  return *m_distinctSamples;
}

VkHvCurveLoop::PlaneFrame VkHvCurveLoop::planeThroughSamples(const std::vector<VkGePoint3d>& points) {
  PlaneFrame frame;
  const VkGeVector3d normal = vkBrNewellNormal(points).normal();
  // Points on one line enclose no area and give no unit normal, so they end here like fewer than
  // three points, with result still at its default eNotApplicable.
  if (points.size() < 3 || !normal.isUnitLength()) return frame;
  const VkGePoint3d& origin = points.front();
  VkGeVector3d xAxis;
  for (const VkGePoint3d& p : points) {
    if (std::fabs((p - origin).dot(normal)) > VkGeContext::gTol.equalPoint()) return frame;
    const VkGeVector3d chord = p - origin;
    // The first point away from the origin sets the X axis, less its part along the normal; the
    // loop runs on to test the remaining points against the plane. For (0,0,0), (2,0,0), (2,3,0)
    // the normal is (0,0,1), the X axis (1,0,0) and the Y axis (0,1,0).
    if (xAxis.isZeroLength()) xAxis = chord - normal * chord.dot(normal);
  }
  xAxis.normalize();
  frame.result = eOk;
  frame.origin = origin;
  frame.xAxis = xAxis;
  frame.yAxis = normal.cross(xAxis);
  return frame;
}

VkGeVector3d VkHvCurveLoop::PlaneFrame::planeNormal() const {
  return VkGePlane(origin, xAxis, yAxis).normal().normal();
}

const VkHvCurveLoop::PlaneFrame& VkHvCurveLoop::planeFrame() const {
  // A failed frame is stored too, so a loop without a plane is not examined again until it
  // changes.
  if (!m_plane) m_plane = planeThroughSamples(distinctSamples());
  return *m_plane;
}

VkResult VkHvCurveLoop::getPlane(VkSmartPtr<VkHvPlane>& plane) const {
  const PlaneFrame& frame = planeFrame();
  if (frame.result != eOk) return frame.result;
  // A new plane per call: the caller may change the one it gets.
  plane = VkHvPlane::createObject(frame.origin, frame.xAxis, frame.yAxis);
  return eOk;
}

void VkHvCurveLoop::getExtents(VkGeExtents3d& extents) const {
  for (const auto& curve : m_curves) extents.addExt(curve->getExtents());
}

VkArray<VkHvGCurvePtr> VkHvCurveLoop::getCurves() const {
  VkArray<VkHvGCurvePtr> nodes;
  for (const auto& curve : m_curves) {
    VkHvGCurvePtr node = VkHvGCurve::create(curve->copy());
    node->info().setCurveBounded(!curve->isClosed());
    nodes.append(node);
  }
  return nodes;
}

VkResult VkHvCurveLoop::getArrayOfGeCurves(Curves& curves) const {
  curves.clear();
  for (const auto& curve : m_curves) curves.append(VkSharedPtr<VkGeCurve3d>(curve->copy()));
  return eOk;
}

VkArray<VkGePoint3d> VkHvCurveLoop::getCurveLoopVtx() const {
  VkArray<VkGePoint3d> vertices;
  for (const auto& curve : m_curves) {
    VkGePoint3d start;
    if (curve->hasStartPoint(start)) vertices.append(start);
  }
  return vertices;
}

double VkHvCurveLoop::getExactLength() const {
  double length = 0.0;
  for (const auto& curve : m_curves) length += curve->length();
  return length;
}

VkResult VkHvCurveLoop::isCCW(const VkGeVector3d& normal, bool& ccw) const {
  if (getIsOpen()) return eNotApplicable;
  // Twice the area the loop encloses across normal, signed by its sense.
  if (!m_newell) {
    // The loop as a polygon through the samples, its start not repeated.
    std::vector<VkGePoint3d> polygon = distinctSamples();
    if (polygon.size() > 1 && polygon.front().isEqualTo(polygon.back())) polygon.pop_back();
    m_newell = vkBrNewellNormal(polygon);
  }
  // The Newell vector does not depend on the normal asked about, so only this projection is done
  // per call, on a unit normal so that its length does not scale the area. A 2 by 3 rectangle
  // counter-clockwise about +Z gives 12 for (0,0,5) and -12 for (0,0,-1).
  const double area = m_newell->dot(normal.normal());
  if (std::fabs(area) <= VkGeContext::gTol.equalPoint()) return eNotApplicable;
  ccw = area > 0.0;
  return eOk;
}

void VkHvCurveLoop::flip() {
  Curves reversed;
  // The unsigned index is tested before it is decremented, so an empty loop does nothing. Copies
  // are reversed because the loop may share its curves with a caller. A to B, B to C becomes C to
  // B, B to A, still joined.
  for (std::size_t i = m_curves.size(); i-- > 0;) {
    VkGeCurve3d* curve = m_curves[i]->copy();
    curve->reverseParam();
    reversed.append(VkSharedPtr<VkGeCurve3d>(curve));
  }
  setCurves(std::move(reversed));
}

bool VkHvCurveLoop::isRectangular() const {
  if (m_curves.size() != 4 || getIsOpen()) return false;
  VkGeVector3d sides[4];
  for (int i = 0; i < 4; ++i) {
    VkGePoint3d start, end;
    if (m_curves[i]->type() != VkGe::kLineSeg3d || !m_curves[i]->hasStartPoint(start) ||
        !m_curves[i]->hasEndPoint(end)) {
      return false;
    }
    sides[i] = end - start;
  }
  // Sides (4,0,0), (0,3,0), (-4,0,0), (0,-3,0) give the normal (0,0,12) and pass; the index below
  // wraps so that the last side is tested against the first.
  const VkGeVector3d normal = sides[0].cross(sides[1]);
  for (int i = 0; i < 4; ++i) {
    if (!sides[i].isPerpendicularTo(sides[(i + 1) % 4]) || !sides[i].isPerpendicularTo(normal)) return false;
  }
  return true;
}

VkResult VkHvCurveLoop::makeCurveLoop(const Curves& curves, VkSmartPtr<VkHvCurveLoop>& loop) {
  if (curves.isEmpty()) return eInvalidInput;
  VkGePoint3d first, previousEnd;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    VkGePoint3d start, end;
    if (!curves[i] || !curves[i]->hasStartPoint(start) || !curves[i]->hasEndPoint(end)) return eInvalidInput;
    if (i == 0) first = start;
    if (i > 0 && !start.isEqualTo(previousEnd)) return eInvalidInput;
    previousEnd = end;
  }
  if (!previousEnd.isEqualTo(first)) return eInvalidInput;
  loop = VkRxObjectImpl<VkHvCurveLoop>::createObject();
  // The array is copied but the curves in it stay shared with the caller, so changing one later
  // would leave the cached samples out of date.
  loop->setCurves(curves);
  return eOk;
}

VkResult VkHvRoomElem::getBoundarySegments(VkArray<Boundary>& boundaries) const {
  // The caller's array is replaced in either case, so a room without boundary also empties it.
  boundaries = m_boundaries;
  return m_boundaries.isEmpty() ? eNotApplicable : eOk;
}
