/*
 * Reads an element's box off geometry already built when its flag allows, and otherwise asks the
 * element.
 */
#include "geometry/element_geometry.h"

#include "hv/vk_hv_element.h"

namespace WQ_IFCEXPORT {

bool givesElementBox(const VkHvGeometryOptions& options) {
  return options == VkHvGeometryOptions();
}

VkGeExtents3d getElementBox(const VkHvElement& element, const ElementGeometry& geometry) {
  if (!geometry.givesElementBox) return element.getBBox();
  // Flagged but null geometry yields a default-constructed box.
  return geometry.geometry ? geometry.geometry->getGeomBBox() : VkGeExtents3d();
}

}  // namespace WQ_IFCEXPORT
