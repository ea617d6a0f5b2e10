#pragma once
// What the element dispatcher hands to the exporters that take geometry: the
// element's geometry node (null when it has none), the transform it is
// placed with (the identity for every element the dispatcher sees), and
// whether it was built under the options the element's own box is measured
// under.

#include "ge/vk_ge_extents3d.h"
#include "ge/vk_ge_matrix3d.h"
#include "hv/vk_hv_geometry_options.h"
#include "hv/vk_hv_gnode.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

struct ElementGeometry {
  VkSmartPtr<VkHvGElement> geometry;
  VkGeMatrix3d transform;
  // True when geometry is what VkHvElement::getBBox builds to take the box.
  bool givesElementBox = false;
  // True when geometry was built under the run's geometry options, as the
  // comparison of a family instance with its type builds it.
  bool underRunOptions = false;
};

// Whether geometry built under the options is the one the element's box is
// taken from: the database's default options.
bool givesElementBox(const VkHvGeometryOptions& options);

// The element's box, as VkHvElement::getBBox gives it; read off the geometry
// handed in when that is the same geometry, so it is not built again.
VkGeExtents3d getElementBox(const VkHvElement& element, const ElementGeometry& geometry);

}  // namespace WQ_IFCEXPORT
