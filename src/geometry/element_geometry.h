#pragma once
// What the element dispatcher hands to the exporters that take geometry: the
// element's geometry node (null when it has none) and the transform it is
// placed with, the identity for every element the dispatcher sees.

#include "ge/vk_ge_matrix3d.h"
#include "hv/vk_hv_gnode.h"

namespace WQ_IFCEXPORT {

struct ElementGeometry {
  VkSmartPtr<VkHvGElement> geometry;
  VkGeMatrix3d transform;
};

}  // namespace WQ_IFCEXPORT
