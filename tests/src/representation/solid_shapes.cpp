/*
 * Supplies two closed shapes as point tables and facets that index them from zero, and looks up
 * the instances of an entity in a model.
 */
#include "src/representation/solid_shapes.h"

namespace WQ_IFCEXPORT::testing {

VkArray<VkGePoint3d> tetrahedronPoints() {
  return {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
}

VkArray<VkArray<std::int32_t>> tetrahedronFacets() {
  return {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}};
}

VkArray<VkGePoint3d> cubePoints() {
  return {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
}

VkArray<VkArray<std::int32_t>> cubeQuadFacets() {
  return {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
}

VkArray<VkDAIObjectId> instancesOf(const VkDAI::Model& model, const char* entity) {
  // A null extent becomes an empty array, so callers can check the size at once.
  const auto extent = model.getEntityExtent_(entity);
  return extent ? extent->getInstanceSet() : VkArray<VkDAIObjectId>();
}

}  // namespace WQ_IFCEXPORT::testing
