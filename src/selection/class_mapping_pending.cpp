// Provided by the element selection (subsystem 4); until then no element has
// a mapping.

#include "selection/class_mapping.h"

namespace WQ_IFCEXPORT {

EntityTypeInfo getElementEntityTypeAsProduct(VkDAI::Model&, const VkHvElement&, VkAnsiString&) {
  return {};
}
bool isDistributionElementEntity(const EntityTypeInfo&) {
  return false;
}
bool isProxyWithConnectors(const VkHvElement&, const EntityTypeInfo&) {
  return false;
}

}  // namespace WQ_IFCEXPORT
