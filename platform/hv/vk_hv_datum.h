#pragma once
// Datum elements drawn by a curve: grids (an axis line or arc over a range
// of levels) and model or detail curves (a sketched curve; a detail curve
// belongs to its view).

#include "ge/vk_ge_interval.h"
#include "hv/vk_hv_gcurve.h"
#include "hv/vk_hv_level.h"

class VkHvGrid : public VkHvDatumPlane {
  VK_RX_DECLARE_MEMBERS(VkHvGrid);

 public:
  // The grid's axis; null before one is set.
  VkHvGCurvePtr getCurve() const;
  // The elevations (feet) between which the grid stands.
  const VkGeInterval& getLevelInterval() const { return m_levels; }
  void setCurve(VkGeCurve3d* curve) { m_curve = VkSharedPtr<VkGeCurve3d>(curve); }
  void setLevelInterval(const VkGeInterval& interval) { m_levels = interval; }

 private:
  VkSharedPtr<VkGeCurve3d> m_curve;
  VkGeInterval m_levels;
};

class VkHvCurveElem : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvCurveElem);

 public:
  VkHvGCurvePtr getGeomCurve() const;
  // The sketch plane the curve lies in; null when none was given.
  const VkHvObjectId& getSketchPlaneId() const { return m_sketchPlane; }
  // 0 for a plain line; other values mark reference lines.
  int getReferenceType() const { return m_referenceType; }
  void setCurve(VkGeCurve3d* curve) { m_curve = VkSharedPtr<VkGeCurve3d>(curve); }
  void setSketchPlaneId(const VkHvObjectId& id) { m_sketchPlane = id; }
  void setReferenceType(int type) { m_referenceType = type; }

 private:
  VkSharedPtr<VkGeCurve3d> m_curve;
  VkHvObjectId m_sketchPlane;
  int m_referenceType = 0;
};
