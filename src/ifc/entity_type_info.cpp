#include "ifc/entity_type_info.h"

#include <functional>
#include <string>
#include <unordered_map>

#include "dai/vk_dai_entity.h"
#include "dai/vk_dai_model.h"
#include "ifc/class_names.h"
#include "run/export_context.h"
#include "run/export_state.h"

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

namespace {

struct ClassNameEntities {
  const VkDAI::Entity* entity = nullptr;
  const VkDAI::Entity* typeEntity = nullptr;
};

ClassNameEntities resolveClassName(const VkDAI::Model& model, std::string_view name, bool beforeIfc4) {
  ClassNameEntities found;
  const bool isStyle = vkICompare(name, std::string_view("IfcDoorStyle")) == 0 ||
                       vkICompare(name, std::string_view("IfcWindowStyle")) == 0;
  if (!endsWith(name, "Type") && !isStyle) {
    found.entity = resolveOrReplace(model, name);
    const bool styled = beforeIfc4 && (vkICompare(name, std::string_view("IfcDoor")) == 0 ||
                                       vkICompare(name, std::string_view("IfcWindow")) == 0);
    found.typeEntity = resolveOrReplace(model, std::string(name) + (styled ? "Style" : "Type"));
  } else {
    const std::string_view occurrenceName = name.substr(0, name.size() - (isStyle ? 5 : 4));
    // An occurrence the schema lacks is found through the type's supertypes
    // too: IFC2X3 has IfcGasTerminalType but writes its occurrences as
    // IfcFlowTerminal.
    const VkDAI::Entity* occurrence = model.getEntityDefinition(occurrenceName);
    found.entity = occurrence && occurrence->isInstantiable() ? occurrence
                                                              : findReplacementEntity(model, occurrenceName);
    found.typeEntity = resolveOrReplace(model, name);
  }
  if (!found.typeEntity) found.typeEntity = model.getEntityDefinition("Any");
  return found;
}

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

// The class names the run has resolved: the category mapping resolves the
// same few dozen names for every element, each through several lookups of
// the schema by name and a climb of its supertypes. The names are kept as
// given, so that only one spelling of a name shares an entry. Bound to one
// schema and one schema generation; a call for another starts it afresh.
struct ClassNameResolutions {
  const VkDAI::Schema* schema = nullptr;
  bool beforeIfc4 = false;
  std::unordered_map<std::string, ClassNameEntities, StringHash, std::equal_to<>> byName;
};

const ClassNameEntities& resolveClassNameOnce(const VkDAI::Model& model, std::string_view name) {
  ClassNameResolutions& resolutions = exportStateItem<ClassNameResolutions>();
  const bool beforeIfc4 = exportContext()->isBeforeIfc4();
  if (resolutions.schema != model.underlyingSchema() || resolutions.beforeIfc4 != beforeIfc4) {
    resolutions.byName.clear();
    resolutions.schema = model.underlyingSchema();
    resolutions.beforeIfc4 = beforeIfc4;
  }
  if (const auto it = resolutions.byName.find(name); it != resolutions.byName.end()) return it->second;
  return resolutions.byName.emplace(std::string(name), resolveClassName(model, name, beforeIfc4))
      .first->second;
}

}  // namespace

void EntityTypeInfo::setFromClassName(const VkDAI::Model* model, const VkAnsiString& className,
                                      const VkAnsiString& predefinedType) {
  if (!model) return;
  m_model = model;
  const ClassNameEntities& entities = resolveClassNameOnce(*model, className.view());
  m_entity = entities.entity;
  m_typeEntity = entities.typeEntity;
  m_predefinedType = predefinedType;
}

}  // namespace WQ_IFCEXPORT
