// Pending: provided by the class assignment of single elements in the second
// half of subsystem 4 (element selection and IFC class mapping): the entity,
// type entity and predefined type of an element. Until then no element has a
// mapping.

#include "selection/class_mapping.h"

namespace WQ_IFCEXPORT {

EntityTypeInfo getElementEntityTypeAsProduct(VkDAI::Model&, const VkHvElement&, VkAnsiString&) {
  return {};
}

EntityTypeInfo getElementEntityTypeAsObject(VkDAI::Model&, const VkHvElement&, VkAnsiString&) {
  return {};
}

}  // namespace WQ_IFCEXPORT
