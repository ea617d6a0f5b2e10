#include "ifctools/vk_ifc_psdqto.h"

#include <algorithm>
#include <cctype>

#include "dai/vk_dai_enum.h"
#include "dai/vk_ifc_host_services.h"
#include "ifctools/vk_ifc_definition_reader.h"
#include "ifctools/vk_ifc_definition_schema.h"

namespace {

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

VkAnsiString textAttribute(const VkDAI::ApplicationInstance& instance, std::string_view name) {
  VkAnsiString text;
  instance.getAttr(name).getValue(text);
  return text;
}

// Templates whose sets a type object may carry for its occurrences.
bool isTypeDriven(const VkAnsiString& templateType) {
  return templateType.view().find("TYPEDRIVEN") != std::string_view::npos;
}

// The predefined type of the instance, and, for a user-defined one, the type
// the user named (ObjectType of occurrences, ElementType of types).
bool hasPredefinedType(const VkDAI::ApplicationInstance& instance, const std::string& wanted) {
  VkDAI::Enum predefined;
  if (!instance.getAttr("PredefinedType").getValue(predefined) || !predefined.isSet()) return false;
  const std::string literal = upperCase(predefined.getTextValue().view());
  if (literal == wanted) return true;
  if (literal != "USERDEFINED") return false;
  const VkDAI::Entity* entity = instance.getInstanceType();
  for (const char* name : {"ObjectType", "ElementType"}) {
    if (entity->findAttribute(name) >= 0 && upperCase(textAttribute(instance, name).view()) == wanted)
      return true;
  }
  return false;
}

}  // namespace

PSDQTO::PSDQTO() : m_model(VkDAI::Model::createObject(vkifcDefinitionSchema())) {}

bool PSDQTO::importFromXML(const char* path) {
  if (!path) return false;
  m_files.emplace_back(path);
  const VkIfcDefinitionReadResult read = vkifcReadDefinitionFile(path, kMaxDefinitionFileSize, *m_model);
  if (read.definition.isNull()) {
    vkdaiPrintConsoleString(L"Definition file %ls skipped: %ls.\n", VkString::fromUtf8(path).c_str(),
                            VkString::fromUtf8(read.problem).c_str());
    return false;
  }
  index(read.definition, read.isQuantitySet ? m_quantitySets : m_propertySets);
  return true;
}

void PSDQTO::index(const VkDAIObjectId& definition, ApplicabilityIndex& into) {
  const VkSmartPtr<VkDAI::ApplicationInstance> set = definition.openObject();
  const bool typeDriven = isTypeDriven(textAttribute(*set, "templatetype"));
  VkArray<VkAnsiString> classes;
  set->getAttr("applicableclasses").getValue(classes);
  for (const VkAnsiString& name : classes) {
    const std::string_view text = name.view();
    const std::size_t slash = text.find('/');
    const std::string entity = lowerCase(text.substr(0, slash));
    const std::string predefined = slash == std::string_view::npos ? "" : upperCase(text.substr(slash + 1));
    into[entity].push_back({definition, predefined});
    const bool namesType = entity.size() > 4 && entity.compare(entity.size() - 4, 4, "type") == 0;
    if (typeDriven && !namesType) into[entity + "type"].push_back({definition, predefined});
  }
}

bool PSDQTO::findApplicable(const ApplicabilityIndex& index, const VkDAI::ApplicationInstance& instance,
                            VkArray<VkDAIObjectId>& ids) const {
  std::vector<VkDAIObjectId> found;
  for (const VkDAI::Entity* entity = instance.getInstanceType(); entity; entity = entity->supertype()) {
    const auto applicable = index.find(std::string(entity->lowerName().view()));
    if (applicable == index.end()) continue;
    for (const Applicability& entry : applicable->second) {
      if (entry.predefinedType.empty() || hasPredefinedType(instance, entry.predefinedType))
        found.push_back(entry.definition);
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  ids.clear();
  for (const VkDAIObjectId& id : found) ids.append(id);
  return !ids.isEmpty();
}

bool PSDQTO::getApplicablePSD(const VkDAI::ApplicationInstance& instance, VkArray<VkDAIObjectId>& ids) const {
  return findApplicable(m_propertySets, instance, ids);
}

bool PSDQTO::getApplicableQTO(const VkDAI::ApplicationInstance& instance, VkArray<VkDAIObjectId>& ids) const {
  return findApplicable(m_quantitySets, instance, ids);
}
