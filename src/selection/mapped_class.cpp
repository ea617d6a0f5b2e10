#include "selection/mapped_class.h"

#include "ifc/class_names.h"
#include "selection/element_class.h"

namespace WQ_IFCEXPORT {

const VkAnsiString& MappedClass::className() const {
  if (!m_className) m_className = getElementIfcClass(&m_model, m_element, m_categoryId);
  return *m_className;
}

const VkHvObjectId& MappedClass::categoryId() const {
  className();
  return m_categoryId;
}

const EntityTypeInfo& MappedClass::classEntity() const {
  if (!m_classEntity) m_classEntity = entityTypeInfoFromClassName(&m_model, className());
  return *m_classEntity;
}

}  // namespace WQ_IFCEXPORT
