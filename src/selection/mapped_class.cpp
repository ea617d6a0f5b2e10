#include "selection/mapped_class.h"

#include <map>
#include <string>

#include "ifc/class_names.h"
#include "run/export_state.h"
#include "selection/element_class.h"

namespace WQ_IFCEXPORT {

namespace {

// The records the run's class names name, resolved once per name and model:
// the few classes of the category tables stand for every element, and the
// resolution compares the name with the schema's renames and entities.
struct ClassNameEntities {
  const VkDAI::Model* model = nullptr;
  std::map<std::string, EntityTypeInfo, std::less<>> byName;
};

}  // namespace

const EntityTypeInfo& classNameEntity(const VkDAI::Model& model, const VkAnsiString& className) {
  ClassNameEntities& table = exportStateItem<ClassNameEntities>();
  if (table.model != &model) {
    table.byName.clear();
    table.model = &model;
  }
  auto found = table.byName.find(className.view());
  if (found == table.byName.end())
    found =
        table.byName.emplace(std::string(className.view()), entityTypeInfoFromClassName(&model, className))
            .first;
  return found->second;
}

const VkAnsiString& MappedClass::className() const {
  if (!m_className) m_className = getElementIfcClass(&m_model, m_element, m_categoryId);
  return *m_className;
}

const VkHvObjectId& MappedClass::categoryId() const {
  className();
  return m_categoryId;
}

const EntityTypeInfo& MappedClass::classEntity() const {
  if (!m_classEntity) m_classEntity = &classNameEntity(m_model, className());
  return *m_classEntity;
}

}  // namespace WQ_IFCEXPORT
