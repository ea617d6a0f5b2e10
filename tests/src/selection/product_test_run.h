#pragma once
// A run set up to the point where exporters make products: a model with one
// storey level, the project, its contexts and owner history in the schema of
// the FileVersion given, and elements added to its database by hand.

#include <string>

#include "hv/vk_hv_element.h"
#include "ifc/entity_type_info.h"
#include "kernel/vk_rx_object_impl.h"
#include "src/structure/structure_run.h"

namespace WQ_IFCEXPORT::testing {

class ProductTestRun : public StructureRun {
 public:
  explicit ProductTestRun(int fileVersion);

  // A new element of class T on the storey level under the next handle.
  template <class T = VkHvElement>
  VkSmartPtr<T> add() {
    VkSmartPtr<T> element = VkRxObjectImpl<T>::createObject();
    element->setLevelId(levelId());
    database().addElement(database().newHandle(), element.get());
    return element;
  }
  VkHvObjectId levelId();
  // The record of the class name with the predefined type given.
  EntityTypeInfo entityType(const char* className, const char* predefinedType) const;
  // The product made for the element by the record, placed on its level;
  // its collector is closed.
  VkDAIObjectId createProduct(const EntityTypeInfo& info, const VkHvElement& element,
                              const VkDAIObjectId& plateOverridePlacement = VkDAIObjectId());
  // Whether the storey level contains the instance.
  bool isContainedInLevel(const VkDAIObjectId& instance);
};

}  // namespace WQ_IFCEXPORT::testing
