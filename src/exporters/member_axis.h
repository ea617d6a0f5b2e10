#pragma once
// The axis of a framing member driven by an analytical curve (a beam, a
// brace or a column on a line or an arc): MemberAxisInfo keeps the curve in
// a local coordinate system built on it (a line starts at the origin along
// X; an arc is centred there in the XY plane), which places the member's
// body and steers its extrusion search, and the member's "Axis"/"Curve3D"
// representation is that curve in the product's placement.

#include <memory>

#include "dai/vk_dai_model.h"
#include "ge/vk_ge_curve3d.h"
#include "ge/vk_ge_matrix3d.h"
#include "hv/vk_hv_element.h"
#include "kernel/vk_shared_ptr.h"

namespace WQ_IFCEXPORT {

class MemberAxisInfo {
 public:
  MemberAxisInfo(VkSharedPtr<VkGeCurve3d> curve, const VkGeMatrix3d& coordinateSystem)
      : m_curve(std::move(curve)), m_coordinateSystem(coordinateSystem) {}
  // A copy of the driving curve, in the coordinate system.
  VkSharedPtr<VkGeCurve3d> getCurve() const { return VkSharedPtr<VkGeCurve3d>(m_curve->copy()); }
  // Origin and axes of the member's axis system, in model coordinates.
  VkGeMatrix3d getCoordinateSystem() const { return m_coordinateSystem; }
  VkGeVector3d getXAxis() const { return m_coordinateSystem.getCsXAxis(); }
  VkGeVector3d getZAxis() const { return m_coordinateSystem.getCsZAxis(); }

 private:
  VkSharedPtr<VkGeCurve3d> m_curve;
  VkGeMatrix3d m_coordinateSystem;
};

// The axis of a family instance driven by a curve node of exactly the line
// or arc class; none for any other element or curve.
std::unique_ptr<MemberAxisInfo> createMemberAxisInfo(const VkHvElement& element);
// The "Axis"/"Curve3D" representation of the axis in the coordinates of the
// product's placement matrix (the identity when none; a mirroring one is
// taken unmirrored in Y); null without an axis or when no curve results.
VkDAIObjectId createMemberAxisRepresentation(VkDAI::Model* model, const VkHvElement& element,
                                             const VkHvObjectId& category, const MemberAxisInfo* axis,
                                             const VkGeMatrix3d* placement);

}  // namespace WQ_IFCEXPORT
