#pragma once
// EntityTypeInfo: the entity choice for one element: the IFC entity of its
// occurrence, the entity of its type object, the predefined type and the
// model whose schema the definitions belong to. Copied by value into the
// registries. Records order by their entity definition alone (a record
// without entity first), so two records of one entity are one key whatever
// their type entity and predefined type.

#include <functional>
#include <utility>

#include "kernel/vk_string.h"

namespace VkDAI {
class Entity;
class Model;
}  // namespace VkDAI

namespace WQ_IFCEXPORT {

class EntityTypeInfo {
 public:
  // No entity, no type entity, predefined type "NOTDEFINED", no model.
  EntityTypeInfo() = default;
  EntityTypeInfo(const VkDAI::Entity* entity, const VkDAI::Entity* typeEntity, VkAnsiString predefinedType,
                 const VkDAI::Model* model)
      : m_entity(entity),
        m_typeEntity(typeEntity),
        m_predefinedType(std::move(predefinedType)),
        m_model(model) {}

  const VkDAI::Entity* getEntity() const { return m_entity; }
  const VkDAI::Entity* getTypeEntity() const { return m_typeEntity; }
  VkAnsiString getPredefinedType() const { return m_predefinedType; }
  const VkDAI::Model* getModel() const { return m_model; }

  void setEntity(const VkDAI::Entity* entity) { m_entity = entity; }
  void setTypeEntity(const VkDAI::Entity* typeEntity) { m_typeEntity = typeEntity; }
  void setPredefinedType(const VkAnsiString& predefinedType) { m_predefinedType = predefinedType; }

  friend bool operator<(const EntityTypeInfo& a, const EntityTypeInfo& b) {
    return std::less<const VkDAI::Entity*>()(a.m_entity, b.m_entity);
  }

 private:
  const VkDAI::Entity* m_entity = nullptr;
  const VkDAI::Entity* m_typeEntity = nullptr;
  VkAnsiString m_predefinedType = "NOTDEFINED";
  const VkDAI::Model* m_model = nullptr;
};

}  // namespace WQ_IFCEXPORT
