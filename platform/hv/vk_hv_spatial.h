#pragma once
// Spatial elements: rooms (named and numbered through the ROOM_NAME and
// ROOM_NUMBER parameters), area schemes, zones of rooms, and site surfaces.

#include <memory>
#include <optional>
#include <vector>

#include "ge/vk_ge_curve3d.h"
#include "hv/vk_hv_gcurve.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_iterator.h"
#include "hv/vk_hv_surface.h"
#include "kernel/vk_array.h"
#include "kernel/vk_shared_ptr.h"

// A chain of bounded curves, each starting where the one before ends (within
// the global tolerance); closed when the last ends where the first starts.
class VkHvCurveLoop : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvCurveLoop);

 public:
  using Curves = VkArray<VkSharedPtr<VkGeCurve3d>>;
  using CurveIterator = VkHvIterator<VkHvGCurvePtr>;
  // A new empty loop, made through the class's descriptor.
  static VkSmartPtr<VkHvCurveLoop> create();
  // eOk and the loop when the curves close; eInvalidInput (loop unchanged)
  // when they are empty, unbounded or do not join.
  static VkResult makeCurveLoop(const Curves& curves, VkSmartPtr<VkHvCurveLoop>& loop);
  const Curves& curves() const { return m_curves; }

  // Appends a copy of the curve when it is bounded and starts where the
  // loop ends (any bounded curve for an empty loop); false, loop unchanged,
  // otherwise.
  bool append(const VkHvGCurve& curve);
  // The same for a curve the loop shares instead of copying (nothing may
  // change it afterwards).
  bool append(const VkSharedPtr<VkGeCurve3d>& curve);
  // Curve nodes of copies of the loop's curves, in order.
  std::unique_ptr<CurveIterator> GetCurveLoopIterator() const;
  // True for an empty loop and for one whose last curve does not end where
  // the first starts.
  bool getIsOpen() const;
  // The plane of the loop: origin at the first curve's start, normal such
  // that the loop runs counter-clockwise seen from its tip, X axis along the
  // first chord of the loop. eNotApplicable when the curves span no plane or
  // leave it by more than the global tolerance.
  // The plane is worked out once and kept until the loop changes.
  VkResult getPlane(VkSmartPtr<VkHvPlane>& plane) const;
  // The sample points of each curve, in order, as the curve's
  // appendSamplePoints gives them at tolerance 0 (arcs at small turning
  // steps): taken once and kept until the loop changes.
  const VkArray<VkArray<VkGePoint3d>>& curveSamples() const;
  // Adds the box of the loop's curves (model coordinates) to extents.
  virtual void getExtents(VkGeExtents3d& extents) const;

  unsigned numCurves() const { return m_curves.size(); }
  // Curve nodes of copies of the curves, in order; a curve closed on itself
  // (a whole circle or ellipse) is marked unbounded.
  VkArray<VkHvGCurvePtr> getCurves() const;
  // Copies of the curves, in order; eOk.
  VkResult getArrayOfGeCurves(Curves& curves) const;
  // The start point of each curve, in order.
  VkArray<VkGePoint3d> getCurveLoopVtx() const;
  // The summed length of the curves.
  double getExactLength() const;
  // Whether the closed loop runs counter-clockwise seen from the tip of
  // normal; eNotApplicable for an open loop or one that encloses no area
  // across normal.
  VkResult isCCW(const VkGeVector3d& normal, bool& ccw) const;
  // Runs the loop the other way: the curves in reverse order, each reversed.
  void flip();
  // Closed, four line segments, each square to the next, in one plane.
  bool isRectangular() const;

  // What getPlane answers: eOk with the plane's frame, or eNotApplicable.
  struct PlaneFrame {
    VkResult result = eNotApplicable;
    VkGePoint3d origin;
    VkGeVector3d xAxis;
    VkGeVector3d yAxis;
    // The unit normal of the plane getPlane makes of the frame, as that
    // plane's getNormal reports it.
    VkGeVector3d planeNormal() const;
  };
  // The frame getPlane makes its plane of, for a reader of the plane's
  // normal or axes that needs no plane of its own.
  const PlaneFrame& planeFrame() const;
  // The plane getPlane finds through a loop's samples: all the samples of
  // its curves in order, each point equal to the one before left out (see
  // appendDistinctSample). Measures that follow a loop without making one
  // share it, so that they find the loop's plane to the last bit.
  static PlaneFrame planeThroughSamples(const std::vector<VkGePoint3d>& distinctSamples);
  static void appendDistinctSample(std::vector<VkGePoint3d>& samples, const VkGePoint3d& point);

 private:
  // The curve is bounded and starts where the loop ends.
  bool continuesWith(const VkGeCurve3d& curve) const;
  // Every change of the curves goes through here, so what is worked out
  // from them is dropped with the change.
  void setCurves(Curves curves);
  void appendCurve(const VkSharedPtr<VkGeCurve3d>& curve);

  // The samples of the curves in order, a point equal to the one before
  // left out: the plane and the sense are both found from them.
  const std::vector<VkGePoint3d>& distinctSamples() const;

  Curves m_curves;
  mutable std::optional<VkArray<VkArray<VkGePoint3d>>> m_curveSamples;
  mutable std::optional<std::vector<VkGePoint3d>> m_distinctSamples;
  mutable std::optional<PlaneFrame> m_plane;
  // The Newell vector of the loop's polygon, for isCCW: a profile asks
  // about its loop's sense more than once.
  mutable std::optional<VkGeVector3d> m_newell;
};

// One piece of a room's boundary.
class VkHvRoomBoundarySegment {
 public:
  explicit VkHvRoomBoundarySegment(VkSharedPtr<VkGeCurve3d> curve) : m_curve(std::move(curve)) {}
  const VkSharedPtr<VkGeCurve3d>& getBndryCurve() const { return m_curve; }

 private:
  VkSharedPtr<VkGeCurve3d> m_curve;
};

class VkHvRoomElem : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvRoomElem);

 public:
  // The level the room stands on.
  const VkHvObjectId& getLevelId() const { return getAssocLevelId(); }
  // True for a room that is not placed in the model.
  bool getIsLocationless() const { return m_locationless; }
  // The area scheme of an area; null for a room.
  const VkHvObjectId& getAreaSpaceElemId() const { return m_areaScheme; }
  const VkHvObjectId& getAreaSchemeId() const { return m_areaScheme; }
  // The room's boundaries in plan (at height 0), the outer one first; eOk,
  // or eNotApplicable for a room without boundary.
  using Boundary = VkArray<VkHvRoomBoundarySegment>;
  VkResult getBoundarySegments(VkArray<Boundary>& boundaries) const;
  void setIsLocationless(bool locationless) { m_locationless = locationless; }
  void setAreaSpaceElemId(const VkHvObjectId& id) { m_areaScheme = id; }
  void addBoundary(const Boundary& boundary) { m_boundaries.append(boundary); }

 private:
  bool m_locationless = false;
  VkHvObjectId m_areaScheme;
  VkArray<Boundary> m_boundaries;
};

namespace VkHv {
// What the areas of an area scheme measure.
namespace AreaSpaceType {
enum Enum : int { kGrossBuilding = 0, kRentable = 1 };
}  // namespace AreaSpaceType
}  // namespace VkHv

// An area scheme (gross building area, rentable area).
class VkHvAreaMeasureElem : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvAreaMeasureElem);

 public:
  const VkString& getAreaElemName() const { return getElementName(); }
  const VkString& getAreaElemDescription() const { return m_description; }
  void setAreaElemDescription(const VkString& text) { m_description = text; }
  // VkHv::AreaSpaceType.
  int getAreaSpaceType() const { return m_spaceType; }
  void setAreaSpaceType(int type) { m_spaceType = type; }

 private:
  VkString m_description;
  int m_spaceType = VkHv::AreaSpaceType::kGrossBuilding;
};

// A zone: a group of rooms served together.
class VkHvZoneElement : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvZoneElement);

 public:
  const VkArray<VkHvObjectId>& getSpaceIds() const { return m_spaces; }
  void addSpace(const VkHvObjectId& id) { m_spaces.append(id); }

 private:
  VkArray<VkHvObjectId> m_spaces;
};

// A surface of the site (terrain, pad).
VK_HV_DECLARE_ELEMENT_CLASS(VkHvSiteSurface, VkHvHostObj);
