/*
 * Wraps curves of the geometry library as nodes that answer questions about them. A node takes
 * over the curve it is given, and work that moves or reverses a curve is done on a copy, so the
 * stored one stays as it was. Methods that replace the curve of a line also set the bounded flag
 * in the graphics info, which addToExtents reads, so the two must change together. A node may hold
 * no curve; queries then give fallbacks such as the origin, zero or an axis.
 */
#include "hv/vk_hv_gcurve.h"

#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkHvGCurve, VkHvGNode);
VK_RX_DEFINE_MEMBERS(VkHvGLine, VkHvGCurve);
VK_RX_DEFINE_MEMBERS(VkHvGArc, VkHvGCurve);
VK_RX_DEFINE_MEMBERS(VkHvGEllipse, VkHvGCurve);
VK_RX_DEFINE_MEMBERS(VkHvGPolyLine, VkHvGCurve);
VK_RX_DEFINE_MEMBERS(VkHvGNurbSpline, VkHvGCurve);
VK_RX_DEFINE_MEMBERS(VkHvGHermiteSpline, VkHvGCurve);
VK_RX_DEFINE_MEMBERS(VkHvGPolyCurve, VkHvGCurve);
VK_RX_DEFINE_MEMBERS(VkHvGPoint, VkHvGNode);

VkHvGCurvePtr VkHvGCurve::create(VkGeCurve3d* curve) {
  // A null pointer is treated as the general curve type, so it ends in the default case as a plain
  // node without a curve.
  switch (curve ? curve->type() : VkGe::kCurve3d) {
    case VkGe::kLineSeg3d:
    case VkGe::kLine3d:
      return VkRxObjectImpl<VkHvGLine, VkHvGCurve>::createObject(curve);
    case VkGe::kCircArc3d:
      return VkRxObjectImpl<VkHvGArc, VkHvGCurve>::createObject(curve);
    case VkGe::kEllipArc3d:
      return VkRxObjectImpl<VkHvGEllipse, VkHvGCurve>::createObject(curve);
    case VkGe::kPolyline3d:
      return VkRxObjectImpl<VkHvGPolyLine, VkHvGCurve>::createObject(curve);
    case VkGe::kNurbCurve3d:
      return VkRxObjectImpl<VkHvGNurbSpline, VkHvGCurve>::createObject(curve);
    default:
      return VkRxObjectImpl<VkHvGCurve>::createObject(curve);
  }
}

VkResult VkHvGCurve::getGeCurve(VkSharedPtr<VkGeCurve3d>& curve, const VkGeTol&) const {
  curve = VkSharedPtr<VkGeCurve3d>(m_curve ? m_curve->copy() : nullptr);
  return m_curve ? eOk : eNullObjectPointer;
}

VkGePoint3d VkHvGCurve::getEndPoint(int index) const {
  if (!m_curve) return VkGePoint3d::kOrigin;
  const VkGeInterval range = m_curve->getInterval();
  // Any index other than 0 gives the end point.
  return m_curve->evalPoint(index == 0 ? range.lowerBound() : range.upperBound());
}

double VkHvGCurve::length() const {
  return m_curve ? m_curve->length() : 0.0;
}

double VkHvGCurve::getApproximateLength() const {
  if (!m_curve) return 0.0;
  VkArray<VkGePoint3d> points;
  m_curve->getSamplePoints(16, points);
  double total = 0.0;
  // Adds up the chords, so the result does not exceed the true length. For a half circle of radius
  // 1, 16 even samples give 15 chords of about 0.2091, in total 3.136 against 3.142.
  for (unsigned int i = 1; i < points.size(); ++i) total += points[i].distanceTo(points[i - 1]);
  return total;
}

VkHvGCurvePtr VkHvGCurve::createReversed() const {
  VkGeCurve3d* copy = m_curve ? m_curve->copy() : nullptr;
  if (copy) copy->reverseParam();
  // create picks the class from the copy's type, and the graphics info is then carried over from
  // this node.
  VkHvGCurvePtr reversed = create(copy);
  reversed->info() = *getGInfo();
  return reversed;
}

void VkHvGCurve::addToExtents(VkGeExtents3d& box, const VkGeMatrix3d& placement) const {
  // An endless line has no finite box, so it adds nothing.
  if (!m_curve || !getGInfo()->isCurveBounded()) return;
  // transformBy changes the curve in place, hence the copy, which is freed on return.
  std::unique_ptr<VkGeCurve3d> moved(m_curve->copy());
  moved->transformBy(placement);
  box.addExt(moved->getExtents());
}

VkSmartPtr<VkHvGLine> VkHvGLine::create(const VkGePoint3d& start, const VkGePoint3d& end) {
  return VkRxObjectImpl<VkHvGLine>::createObject(new VkGeLineSeg3d(start, end));
}

void VkHvGLine::set(const VkGePoint3d& start, const VkGePoint3d& end) {
  m_curve = VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d(start, end));
  // Needed when the node was made unbound before; otherwise the new segment would still be left
  // out of the extents.
  info().setCurveBounded(true);
}

VkGeVector3d VkHvGLine::getDirectionVector() const {
  // The linear base class is asked for so that the cast works for a segment and for an endless
  // line alike.
  const auto* line = dynamic_cast<const VkGeLinearEnt3d*>(m_curve.get());
  return line ? line->direction().normal() : VkGeVector3d::kXAxis;
}

void VkHvGLine::makeUnbound() {
  const auto* line = dynamic_cast<const VkGeLinearEnt3d*>(m_curve.get());
  if (!line) return;
  // The new line is built from the old one before the assignment lets the old one go; the pointer
  // must not be used after this.
  m_curve = VkSharedPtr<VkGeCurve3d>(new VkGeLine3d(line->pointOnLine(), line->direction()));
  info().setCurveBounded(false);
}

VkGePoint3d VkHvGArc::getCenter() const {
  const auto* arc = dynamic_cast<const VkGeCircArc3d*>(m_curve.get());
  return arc ? arc->center() : VkGePoint3d::kOrigin;
}

double VkHvGArc::getRadius() const {
  const auto* arc = dynamic_cast<const VkGeCircArc3d*>(m_curve.get());
  return arc ? arc->radius() : 0.0;
}

VkGeVector3d VkHvGArc::getNormal() const {
  const auto* arc = dynamic_cast<const VkGeCircArc3d*>(m_curve.get());
  return arc ? arc->normal() : VkGeVector3d::kZAxis;
}

VkGeVector3d VkHvGArc::getXDirection() const {
  const auto* arc = dynamic_cast<const VkGeCircArc3d*>(m_curve.get());
  return arc ? arc->refVec() : VkGeVector3d::kXAxis;
}

VkGeVector3d VkHvGArc::getYDirection() const {
  const auto* arc = dynamic_cast<const VkGeCircArc3d*>(m_curve.get());
  // Normal cross reference direction follows the right-hand rule: normal (0, 0, 1) and reference
  // (1, 0, 0) give (0, 1, 0).
  return arc ? arc->normal().cross(arc->refVec()) : VkGeVector3d::kYAxis;
}

void VkHvGPoint::addToExtents(VkGeExtents3d& box, const VkGeMatrix3d& placement) const {
  VkGePoint3d p = m_point;
  box.addPoint(p.transformBy(placement));
}
