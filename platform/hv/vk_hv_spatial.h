#pragma once
// Spatial elements: rooms (named and numbered through the ROOM_NAME and
// ROOM_NUMBER parameters), area schemes, zones of rooms, and site surfaces.

#include "ge/vk_ge_curve3d.h"
#include "hv/vk_hv_host_obj.h"
#include "kernel/vk_array.h"
#include "kernel/vk_shared_ptr.h"

// A closed chain of curves, each starting where the one before ends (within
// the global tolerance) and the last ending where the first starts.
class VkHvCurveLoop : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvCurveLoop);

 public:
  using Curves = VkArray<VkSharedPtr<VkGeCurve3d>>;
  // eOk and the loop when the curves close; eInvalidInput (loop unchanged)
  // when they are empty, unbounded or do not join.
  static VkResult makeCurveLoop(const Curves& curves, VkSmartPtr<VkHvCurveLoop>& loop);
  const Curves& curves() const { return m_curves; }

 private:
  Curves m_curves;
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

// An area scheme (gross building area, rentable area).
class VkHvAreaMeasureElem : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvAreaMeasureElem);

 public:
  const VkString& getAreaElemName() const { return getElementName(); }
  const VkString& getAreaElemDescription() const { return m_description; }
  void setAreaElemDescription(const VkString& text) { m_description = text; }

 private:
  VkString m_description;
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
