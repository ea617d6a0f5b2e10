#pragma once
// Sketches and sketch planes. A sketch plane is the plane a curve element is
// drawn in (a level's plan, a wall's face); a sketch is a set of curves that
// together shape another element (a floor's boundary), and each of its curves
// carries a sketch membership cell naming it.

#include "ge/vk_ge_vector3d.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_stairs_cells.h"
#include "hv/vk_hv_surface.h"
#include "kernel/vk_result.h"

VK_HV_DECLARE_ELEMENT_CLASS(VkHvSketchBase, VkHvElement);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvSketch, VkHvSketchBase);

class VkHvSketchPlane : public VkHvElement {
  VK_RX_DECLARE_MEMBERS(VkHvSketchPlane);

 public:
  // The plane; eNotApplicable, plane unchanged, before one is set.
  VkResult getGeomPlane(VkSmartPtr<VkHvPlane>& plane) const;
  // The plane through origin spanned by the two axes (made orthonormal by the caller).
  void setPlane(const VkGePoint3d& origin, const VkGeVector3d& xAxis, const VkGeVector3d& yAxis);

 private:
  VkGePoint3d m_origin;
  VkGeVector3d m_xAxis, m_yAxis;
  bool m_hasPlane = false;
};

// The sketch a curve belongs to.
class VkHvSketchMembership : public VkHvGroupMembership {
  VK_RX_DECLARE_MEMBERS(VkHvSketchMembership);

 public:
  explicit VkHvSketchMembership(const VkHvObjectId& sketch = VkHvObjectId::kNull)
      : VkHvGroupMembership(sketch) {}
};
