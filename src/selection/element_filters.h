#pragma once
// Which elements of the database a run exports: the spatial elements, the
// non-spatial elements of a project model, every element of a family
// document, and the exportability test of one element.

#include <memory>

#include "hv/vk_hv_database.h"
#include "hv/vk_hv_element.h"

namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

using ElementIteratorPtr = std::unique_ptr<VkHvDatabase::ElementIterator>;

ElementIteratorPtr makeSpatialElementIterator(const VkHvDatabase::ElementIterator& elements);
ElementIteratorPtr makeNonSpatialElementIterator(const VkHvDatabase::ElementIterator& elements);
ElementIteratorPtr makeAcceptAllElementIterator(const VkHvDatabase::ElementIterator& elements);

// A room that is linked to another element (skipped by the spatial phase).
bool isRoomLinkedToOtherElement(const VkHvElement& element);
bool isElementKindExportable(VkDAI::Model& model, const VkHvElement& element, bool flag);

}  // namespace WQ_IFCEXPORT
