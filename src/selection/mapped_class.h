#pragma once
// The class the category mapping gives one element and the entity record
// that class names, each worked out on its first request and kept while the
// element is exported: the exportability test asks for both before the
// dispatch, and the class assignment of the same element asks again. The
// records are resolved once per class name of the run and shared by the
// elements of that class.

#include <optional>

#include "hv/vk_hv_object_id.h"
#include "ifc/entity_type_info.h"
#include "kernel/vk_string.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// The record entityTypeInfoFromClassName gives for the class name, resolved
// once per name and model of the run: valid until the run's state is reset.
const EntityTypeInfo& classNameEntity(const VkDAI::Model& model, const VkAnsiString& className);

class MappedClass {
 public:
  // Both are kept by reference: the record lives no longer than they do.
  MappedClass(const VkDAI::Model& model, const VkHvElement& element) : m_model(model), m_element(element) {}
  MappedClass(const MappedClass&) = delete;
  MappedClass& operator=(const MappedClass&) = delete;

  // What getElementIfcClass gives: the class and the element's header category.
  const VkAnsiString& className() const;
  const VkHvObjectId& categoryId() const;
  // The record entityTypeInfoFromClassName gives for the class, kept for
  // the run: valid until the run's state is reset.
  const EntityTypeInfo& classEntity() const;

 private:
  const VkDAI::Model& m_model;
  const VkHvElement& m_element;
  // Filled on the first request; the answers of one element do not change
  // during its export.
  mutable std::optional<VkAnsiString> m_className;
  mutable VkHvObjectId m_categoryId;
  mutable const EntityTypeInfo* m_classEntity = nullptr;
};

}  // namespace WQ_IFCEXPORT
