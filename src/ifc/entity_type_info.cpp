#include "ifc/entity_type_info.h"

#include <string>

#include "dai/vk_dai_entity.h"
#include "dai/vk_dai_model.h"
#include "ifc/class_names.h"
#include "run/export_context.h"

namespace WQ_IFCEXPORT {

namespace {

bool endsWith(std::string_view name, std::string_view suffix) {
  return name.size() >= suffix.size() && vkICompare(name.substr(name.size() - suffix.size()), suffix) == 0;
}

// An instantiable occurrence entity found through the type hierarchy: the
// type entity of the name, then its supertypes one by one, each taken
// without its "Type" suffix.
const VkDAI::Entity* findReplacementEntity(const VkDAI::Model& model, std::string_view name) {
  const std::string typeName = endsWith(name, "Type") ? std::string(name) : std::string(name) + "Type";
  const VkDAI::Entity* type = model.getEntityDefinition(typeName);
  if (!type) return nullptr;
  for (const VkDAI::Entity* supertype = type->supertype(); supertype; supertype = supertype->supertype()) {
    const std::string_view supertypeName = supertype->name().view();
    if (supertypeName.size() < 4) continue;
    const VkDAI::Entity* occurrence =
        model.getEntityDefinition(supertypeName.substr(0, supertypeName.size() - 4));
    if (occurrence && occurrence->isInstantiable()) return occurrence;
  }
  return nullptr;
}

const VkDAI::Entity* resolveOrReplace(const VkDAI::Model& model, std::string_view name) {
  if (const VkDAI::Entity* entity = resolveInstantiableEntity(&model, name)) return entity;
  return findReplacementEntity(model, name);
}

}  // namespace

EntityTypeInfo EntityTypeInfo::fromNames(const VkDAI::Model* model, const VkString& entityName,
                                         const VkString& typeName, const VkAnsiString& predefinedType) {
  EntityTypeInfo info(nullptr, nullptr, predefinedType, model);
  if (!model) return info;
  info.m_entity = model->getEntityDefinition(VkAnsiString(entityName, kVkCpUtf8).view());
  info.m_typeEntity = model->getEntityDefinition(VkAnsiString(typeName, kVkCpUtf8).view());
  if (!info.m_typeEntity) info.m_typeEntity = model->getEntityDefinition("Any");
  return info;
}

bool EntityTypeInfo::isPredefinedTypeUndefined() const {
  return m_predefinedType.isEmpty() || m_predefinedType.iEquals("NOTDEFINED");
}

void EntityTypeInfo::setFromClassName(const VkDAI::Model* model, const VkAnsiString& className,
                                      const VkAnsiString& predefinedType) {
  if (!model) return;
  m_model = model;
  const std::string_view name = className.view();
  const bool isStyle = vkICompare(name, std::string_view("IfcDoorStyle")) == 0 ||
                       vkICompare(name, std::string_view("IfcWindowStyle")) == 0;
  if (!endsWith(name, "Type") && !isStyle) {
    m_entity = resolveOrReplace(*model, name);
    const bool styled =
        exportContext()->isBeforeIfc4() && (vkICompare(name, std::string_view("IfcDoor")) == 0 ||
                                            vkICompare(name, std::string_view("IfcWindow")) == 0);
    m_typeEntity = resolveOrReplace(*model, std::string(name) + (styled ? "Style" : "Type"));
  } else {
    const std::string_view occurrenceName = name.substr(0, name.size() - (isStyle ? 5 : 4));
    // An occurrence the schema lacks is found through the type's supertypes
    // too: IFC2X3 has IfcGasTerminalType but writes its occurrences as
    // IfcFlowTerminal.
    const VkDAI::Entity* occurrence = model->getEntityDefinition(occurrenceName);
    m_entity = occurrence && occurrence->isInstantiable() ? occurrence
                                                          : findReplacementEntity(*model, occurrenceName);
    m_typeEntity = resolveOrReplace(*model, name);
  }
  if (!m_typeEntity) m_typeEntity = model->getEntityDefinition("Any");
  m_predefinedType = predefinedType;
}

}  // namespace WQ_IFCEXPORT
