#pragma once
// EntityTypeInfo: the entity choice for one element: the IFC entity of its
// occurrence, the entity of its type object, the predefined type and the
// model whose schema the definitions belong to. Copied by value into the
// registries. Records order by their entity definition alone (a record
// without entity first), so two records of one entity are one key whatever
// their type entity and predefined type. A record without entity is the null
// record: the element is not exported as a product of its own.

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

  // The entity and the type entity of the two names exactly as the schema
  // spells them (any case; an unknown entity name gives none, an unknown
  // type name the schema's "Any"), with the predefined type as given: an
  // empty text stays empty. For pairings no class name describes, such as
  // an IFC2X3 footing typed by IfcTypeProduct.
  static EntityTypeInfo fromNames(const VkDAI::Model* model, const VkString& entityName,
                                  const VkString& typeName, const VkAnsiString& predefinedType);

  const VkDAI::Entity* getEntity() const { return m_entity; }
  const VkDAI::Entity* getTypeEntity() const { return m_typeEntity; }
  VkAnsiString getPredefinedType() const { return m_predefinedType; }
  const VkDAI::Model* getModel() const { return m_model; }
  bool isNull() const { return m_entity == nullptr; }
  // Empty or "NOTDEFINED" (any case).
  bool isPredefinedTypeUndefined() const;

  void setEntity(const VkDAI::Entity* entity) { m_entity = entity; }
  void setTypeEntity(const VkDAI::Entity* typeEntity) { m_typeEntity = typeEntity; }
  // An empty text stores "NOTDEFINED".
  void setPredefinedType(const VkAnsiString& predefinedType) {
    m_predefinedType = predefinedType.isEmpty() ? VkAnsiString("NOTDEFINED") : predefinedType;
  }

  // Sets the model, the entity and the type entity that the class name
  // stands for in the model's schema, and the predefined type as given (an
  // empty text stays empty). A name ending in "Type" (any case), or
  // "IfcDoorStyle" or "IfcWindowStyle", names the type; the entity is the
  // name without that suffix. Any other name names the entity, and the type
  // is the name with "Type" (with "Style" for IfcDoor and IfcWindow before
  // IFC4). Abstract or unknown names climb to an instantiable entity (see
  // resolveInstantiableEntity), else through the supertypes of the matching
  // type entity, also for the entity of a type name that the schema has no
  // occurrence entity for; a type that resolves to nothing becomes the
  // schema's "Any".
  // Nothing changes for a null model.
  void setFromClassName(const VkDAI::Model* model, const VkAnsiString& className,
                        const VkAnsiString& predefinedType);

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
