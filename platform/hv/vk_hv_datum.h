#pragma once
// Datum elements drawn by a curve: grids (an axis line or arc over a range
// of levels; their type is a VkHvGridAttributes) and curve elements (a curve
// drawn in a sketch plane: a model line, a detail line that belongs to its
// view, or a line that only guides others).

#include "ge/vk_ge_interval.h"
#include "hv/vk_hv_gcurve.h"
#include "hv/vk_hv_level.h"

namespace VkHv {
namespace CurveElementType {
// What a curve element is for: drawn lines (model and detail lines), and
// lines that only guide or bound other elements.
enum Enum : int { kModelLine = 1, kReferenceLine = 2, kRoomSeparation = 4, kDetailLine = 8 };
}  // namespace CurveElementType
}  // namespace VkHv

class VkHvGrid : public VkHvDatumPlane {
  VK_RX_DECLARE_MEMBERS(VkHvGrid);

 public:
  // The grid's axis; null before one is set.
  VkHvGCurvePtr getCurve() const;
  // The elevations (feet) between which the grid stands; unbounded (every
  // level) when not set.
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
  // VkHv::CurveElementType.
  int getReferenceType() const { return m_referenceType; }
  void setCurve(VkGeCurve3d* curve) { m_curve = VkSharedPtr<VkGeCurve3d>(curve); }
  void setSketchPlaneId(const VkHvObjectId& id) { m_sketchPlane = id; }
  void setReferenceType(int type) { m_referenceType = type; }

 private:
  VkSharedPtr<VkGeCurve3d> m_curve;
  VkHvObjectId m_sketchPlane;
  int m_referenceType = VkHv::CurveElementType::kModelLine;
};
