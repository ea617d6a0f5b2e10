#pragma once
// Curve nodes: a curve of the geometry library with the node's graphics
// info. Lines (segments, or endless once made unbound), arcs and circles,
// ellipses, polylines and splines are the kinds; getCurveType tells which.

#include "ge/vk_ge_curve3d.h"
#include "hv/vk_hv_gnode.h"
#include "kernel/vk_result.h"
#include "kernel/vk_shared_ptr.h"

class VkHvGCurve : public VkHvGNode {
  VK_RX_DECLARE_MEMBERS(VkHvGCurve);

 public:
  // A curve node of the right kind for the curve (the node takes it over).
  static VkSmartPtr<VkHvGCurve> create(VkGeCurve3d* curve);

  // A copy of the curve; eNullObjectPointer for a node without one.
  VkResult getGeCurve(VkSharedPtr<VkGeCurve3d>& curve, const VkGeTol& tol = VkGeContext::gTol) const;
  // The curve itself, for reading.
  const VkGeCurve3d* geCurve() const { return m_curve.get(); }
  VkGe::EntityId getCurveType() const { return m_curve ? m_curve->type() : VkGe::kCurve3d; }
  // The start (0) or end (1) point of a bounded curve.
  VkGePoint3d getEndPoint(int index) const;
  double length() const;
  // The length of the polygon through a few points of the curve.
  double getApproximateLength() const;
  // A new node of the same curve run the other way.
  VkSmartPtr<VkHvGCurve> createReversed() const;
  void addToExtents(VkGeExtents3d& box, const VkGeMatrix3d& placement) const override;

 protected:
  explicit VkHvGCurve(VkGeCurve3d* curve = nullptr) : m_curve(curve) {}
  VkSharedPtr<VkGeCurve3d> m_curve;
};
using VkHvGCurvePtr = VkSmartPtr<VkHvGCurve>;

class VkHvGLine : public VkHvGCurve {
  VK_RX_DECLARE_MEMBERS(VkHvGLine);

 public:
  explicit VkHvGLine(VkGeCurve3d* curve = nullptr) : VkHvGCurve(curve) {}
  // A bounded line from start to end.
  static VkSmartPtr<VkHvGLine> create(const VkGePoint3d& start, const VkGePoint3d& end);
  // Makes the node the segment from start to end.
  void set(const VkGePoint3d& start, const VkGePoint3d& end);
  // The unit direction from start to end.
  VkGeVector3d getDirectionVector() const;
  // Turns the segment into the endless line through it.
  void makeUnbound();
};

class VkHvGArc : public VkHvGCurve {
  VK_RX_DECLARE_MEMBERS(VkHvGArc);

 public:
  explicit VkHvGArc(VkGeCurve3d* curve = nullptr) : VkHvGCurve(curve) {}
  VkGePoint3d getCenter() const;
  double getRadius() const;
  VkGeVector3d getNormal() const;
  // The directions of angle 0 and of a quarter turn about the normal.
  VkGeVector3d getXDirection() const;
  VkGeVector3d getYDirection() const;
};

#define VK_HV_DECLARE_CURVE_CLASS(Name)                                \
  class Name : public VkHvGCurve {                                     \
    VK_RX_DECLARE_MEMBERS(Name);                                       \
                                                                       \
   public:                                                             \
    explicit Name(VkGeCurve3d* curve = nullptr) : VkHvGCurve(curve) {} \
  }

VK_HV_DECLARE_CURVE_CLASS(VkHvGEllipse);
VK_HV_DECLARE_CURVE_CLASS(VkHvGPolyLine);
VK_HV_DECLARE_CURVE_CLASS(VkHvGNurbSpline);
VK_HV_DECLARE_CURVE_CLASS(VkHvGHermiteSpline);
// A chain of curves drawn as one.
VK_HV_DECLARE_CURVE_CLASS(VkHvGPolyCurve);

// A point of the geometry (a reference point).
class VkHvGPoint : public VkHvGNode {
  VK_RX_DECLARE_MEMBERS(VkHvGPoint);

 public:
  explicit VkHvGPoint(const VkGePoint3d& point) : m_point(point) {}
  const VkGePoint3d& getPoint() const { return m_point; }
  void addToExtents(VkGeExtents3d& box, const VkGeMatrix3d& placement) const override;

 private:
  VkGePoint3d m_point;
};
