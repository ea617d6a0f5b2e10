/*
 * Keeps imported definitions as model instances and answers which of them apply to an IFC
 * instance. Import parses a file, builds its set instance and files it under the lower-case names
 * of its applicable classes, in one index for property sets and one for quantity sets. A query
 * gathers the entries of the instance's entity and its supertypes once, then filters them by
 * predefined type where some entry asks for one. These results are cached inside const queries
 * without a lock, and each successful import clears the cache of the index it changed.
 */
#include "ifctools/vk_ifc_psdqto.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "dai/vk_dai_enum.h"
#include "dai/vk_ifc_host_services.h"
#include "ifctools/vk_ifc_definition_files.h"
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

// The predefined type of an instance, given by its literal index among the
// literals of its entity's predefined types (-1 for none), and, for a
// user-defined one, the types the user named (ObjectType of occurrences,
// ElementType of types), in upper case; read once for all the definitions
// the instance is matched against.
class PredefinedTypeNames {
 public:
  // With a negative literal nothing is read and matches() stays false. The test must come first,
  // since literals is null when the entity has no predefined type.
  PredefinedTypeNames(const VkDAI::ApplicationInstance& instance, const VkDAI::EnumerationType* literals,
                      int literal) {
    if (literal < 0) return;
    m_literal = upperCase(literals->literal(static_cast<unsigned>(literal)).view());
    m_set = true;
    if (m_literal != "USERDEFINED") return;
    const VkDAI::Entity* entity = instance.getInstanceType();
    // The entity is asked for each attribute before it is read, because occurrences and types do
    // not declare the same one.
    for (const char* name : {"ObjectType", "ElementType"}) {
      if (entity->findAttribute(name) >= 0)
        m_userNamed.push_back(upperCase(textAttribute(instance, name).view()));
    }
  }

  // The wanted name must already be in upper case. A USERDEFINED instance with the ObjectType
  // "Shear Core" matches both "USERDEFINED" and "SHEAR CORE".
  bool matches(const std::string& wanted) const {
    if (!m_set) return false;
    return m_literal == wanted ||
           std::find(m_userNamed.begin(), m_userNamed.end(), wanted) != m_userNamed.end();
  }

 private:
  bool m_set = false;
  std::string m_literal;
  std::vector<std::string> m_userNamed;
};

// The definitions of the applicabilities, each once, in import order.
VkArray<VkDAIObjectId> sortedDefinitions(std::vector<VkDAIObjectId> found) {
  // A definition can be found twice, for instance when it names both an entity and its supertype.
  // Sorting brings the copies together, as std::unique drops only neighbours.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return VkArray<VkDAIObjectId>(std::move(found));
}

}  // namespace

PSDQTO::PSDQTO() : m_model(VkDAI::Model::createObject(vkifcDefinitionSchema())) {}

bool PSDQTO::importFromXML(const char* path) {
  if (!path) return false;
  return adopt(path, vkifcParseDefinitionFile(path, kMaxDefinitionFileSize));
}

void PSDQTO::importFromXML(const std::vector<std::string>& paths) {
  // The callback must not run concurrently with itself: adopt changes the file list, the model and
  // the indexes without a lock.
  vkifcParseDefinitionFiles(
      paths, kMaxDefinitionFileSize,
      [&](std::size_t index, const VkIfcParsedDefinitionFile& parsed) { adopt(paths[index], parsed); });
}

bool PSDQTO::adopt(const std::string& path, const VkIfcParsedDefinitionFile& parsed) {
  m_files.push_back(path);
  const VkIfcDefinitionReadResult read = vkifcBuildDefinition(parsed, *m_model);
  if (read.definition.isNull()) {
    vkdaiPrintConsoleString(L"Definition file %ls skipped: %ls.\n", VkString::fromUtf8(path).c_str(),
                            VkString::fromUtf8(read.problem).c_str());
    return false;
  }
  ApplicabilityIndex& into = read.isQuantitySet ? m_quantitySets : m_propertySets;
  index(read.definition, into);
  // What the entities took before may change with the new definition.
  into.byEntity.clear();
  return true;
}

// Splits each class at its first slash. "IfcWall/SHEAR" gives the entity "ifcwall" with "SHEAR";
// in a type-driven template the same entry also goes under "ifcwalltype". Without a slash, or with
// nothing behind it, the predefined type is empty and the entry applies to every instance of the
// entity.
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
    into.byName[entity].push_back({definition, predefined});
    // A class that already names a type gets no second entry, which would end in "typetype". The
    // length test keeps the start position of the comparison from wrapping.
    const bool namesType = entity.size() > 4 && entity.compare(entity.size() - 4, 4, "type") == 0;
    if (typeDriven && !namesType) into.byName[entity + "type"].push_back({definition, predefined});
  }
}

// Returns the cached entry, building it on the first request. The reference survives later
// insertions into the unordered_map, but not the clearing done by an import.
PSDQTO::EntityApplicability& PSDQTO::applicabilityOf(const ApplicabilityIndex& index,
                                                     const VkDAI::Entity* entity) const {
  const auto known = index.byEntity.find(entity);
  if (known != index.byEntity.end()) return known->second;
  EntityApplicability applicability;
  for (const VkDAI::Entity* level = entity; level; level = level->supertype()) {
    const auto applicable = index.byName.find(std::string(level->lowerName().view()));
    if (applicable == index.byName.end()) continue;
    for (const Applicability& entry : applicable->second) {
      applicability.candidates.push_back(entry);
      if (!entry.predefinedType.empty()) applicability.dependsOnPredefinedType = true;
    }
  }
  if (!applicability.dependsOnPredefinedType) {
    std::vector<VkDAIObjectId> all;
    for (const Applicability& entry : applicability.candidates) all.push_back(entry.definition);
    applicability.always = sortedDefinitions(std::move(all));
  } else {
    // An entity without an enumeration named PredefinedType has no
    // predefined type: its instances all take the definitions of none.
    unsigned literalCount = 0;
    const int position = entity->findAttribute("PredefinedType");
    if (position >= 0) {
      const VkDAI::BaseType* type = entity->attribute(static_cast<unsigned>(position)).type();
      // The cast below is valid only for an enumeration. With any other form the position stays
      // -1, and instances are treated as having no predefined type.
      if (type->form() == VkDAI::BaseType::kEnumerationForm) {
        applicability.predefinedTypePosition = position;
        applicability.predefinedTypes = static_cast<const VkDAI::EnumerationType*>(type->finalType());
        applicability.userDefinedLiteral = applicability.predefinedTypes->findLiteral("USERDEFINED", false);
        literalCount = applicability.predefinedTypes->literalCount();
      }
    }
    // Slot 0 serves instances without a predefined type and slot n + 1 literal n, so an
    // enumeration of 3 literals needs 4 slots.
    applicability.byPredefinedType.resize(literalCount + 1);
  }
  return index.byEntity.emplace(entity, std::move(applicability)).first->second;
}

bool PSDQTO::findApplicable(const ApplicabilityIndex& index, const VkDAI::ApplicationInstance& instance,
                            VkArray<VkDAIObjectId>& ids) const {
  EntityApplicability& applicability = applicabilityOf(index, instance.getInstanceType());
  if (!applicability.dependsOnPredefinedType) {
    // The assignment shares the cached buffer. A caller that changes ids gets its own copy, so the
    // cache stays as it was.
    ids = applicability.always;
    return !ids.isEmpty();
  }
  const int literal =
      applicability.predefinedTypePosition < 0
          ? -1
          : instance.enumLiteralAt(static_cast<unsigned>(applicability.predefinedTypePosition));
  const auto matching = [&] {
    const PredefinedTypeNames predefined(instance, applicability.predefinedTypes, literal);
    std::vector<VkDAIObjectId> found;
    for (const Applicability& entry : applicability.candidates) {
      if (entry.predefinedType.empty() || predefined.matches(entry.predefinedType))
        found.push_back(entry.definition);
    }
    return sortedDefinitions(std::move(found));
  };
  // User-defined results are computed anew each time, because two such instances may carry
  // different names. The sign test matters: without an enumeration both values are -1, and that
  // case belongs in slot 0.
  if (literal >= 0 && literal == applicability.userDefinedLiteral) {
    ids = matching();
  } else {
    std::optional<VkArray<VkDAIObjectId>>& kept =
        applicability.byPredefinedType[static_cast<std::size_t>(literal + 1)];
    // The optional tells a slot not asked for yet from one whose result is empty, so a search that
    // found nothing is not repeated either.
    if (!kept) kept = matching();
    ids = *kept;
  }
  return !ids.isEmpty();
}

bool PSDQTO::getApplicablePSD(const VkDAI::ApplicationInstance& instance, VkArray<VkDAIObjectId>& ids) const {
  return findApplicable(m_propertySets, instance, ids);
}

bool PSDQTO::getApplicableQTO(const VkDAI::ApplicationInstance& instance, VkArray<VkDAIObjectId>& ids) const {
  return findApplicable(m_quantitySets, instance, ids);
}
