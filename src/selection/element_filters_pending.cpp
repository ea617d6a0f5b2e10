// Provided by the element selection (subsystem 4). Until then no element is
// spatial and every other element passes: the phases see every element once.

#include "selection/element_filters.h"

namespace WQ_IFCEXPORT {

namespace {

ElementIteratorPtr filtered(const VkHvDatabase::ElementIterator& elements, bool pass) {
  return std::make_unique<VkHvFilterIterator<VkHvElementPtr>>(elements,
                                                              [pass](const VkHvElementPtr&) { return pass; });
}

}  // namespace

ElementIteratorPtr makeSpatialElementIterator(const VkHvDatabase::ElementIterator& elements) {
  return filtered(elements, false);
}
ElementIteratorPtr makeNonSpatialElementIterator(const VkHvDatabase::ElementIterator& elements) {
  return filtered(elements, true);
}
ElementIteratorPtr makeAcceptAllElementIterator(const VkHvDatabase::ElementIterator& elements) {
  return filtered(elements, true);
}

bool isRoomLinkedToOtherElement(const VkHvElement&) {
  return false;
}
bool isElementKindExportable(VkDAI::Model&, const VkHvElement&, bool) {
  return true;
}

}  // namespace WQ_IFCEXPORT
