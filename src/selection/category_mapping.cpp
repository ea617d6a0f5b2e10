#include "selection/category_mapping.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <utility>

#include "dai/vk_dai_entity.h"
#include "dai/vk_dai_model.h"
#include "dai/vk_ifc_host_services.h"
#include "hv/vk_hv_category_elem.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_label_utils_pe.h"
#include "ifc/class_names.h"
#include "run/export_state.h"
#include "selection/category_class_table.h"
#include "selection/category_mapping_file.h"
#include "selection/default_category_table.h"
#include "selection/mappable_categories.h"

namespace WQ_IFCEXPORT {

namespace {

// (category label, sub-category label) to (category id, sub-category id).
using LabelIndex = std::map<std::pair<VkString, VkString>, std::pair<std::int64_t, std::int64_t>>;

// The category element the database holds under the built-in number; null
// when it holds none, VkError_NotThatKindOfClass for an object of another class.
VkSmartPtr<VkHvCategoryElem> builtInCategory(const VkHvDatabase& database, std::int64_t id) {
  return database.getObjectId(id, false).openAs<VkHvCategoryElem>();
}

VkString labelOf(const VkHvLabelUtilsPE& labels, std::int64_t id) {
  return labels.getLabelFor(static_cast<VkHv::BuiltInCategory::Enum>(id));
}

LabelIndex buildLabelIndex(const VkHvDatabase& database, const VkHvLabelUtilsPE& labels) {
  std::set<std::int64_t> named;
  for (std::int64_t id : mappableCategories()) named.insert(id);
  for (const auto& [key, members] : relatedCategoryGroups()) {
    for (std::int64_t member : members) named.erase(member);
  }
  LabelIndex index;
  for (std::int64_t id : named) {
    const VkSmartPtr<VkHvCategoryElem> category = builtInCategory(database, id);
    if (!category) continue;
    const VkHvObjectId& parent = category->getParentCategoryId();
    if (parent.isNull()) {
      index.emplace(std::pair(labelOf(labels, id), VkString()), std::pair(id, std::int64_t{0}));
    } else {
      const std::int64_t parentId = parent.getHandle();
      index.emplace(std::pair(labelOf(labels, parentId), labelOf(labels, id)), std::pair(parentId, id));
    }
  }
  return index;
}

// Sets the category's class and gives it to its group and its direct
// sub-categories where they have none.
void applyLine(const VkHvDatabase& database, std::int64_t id, const VkAnsiString& ifcClass) {
  CategoryClassTable& table = getCategoryClassTable();
  table[id] = ifcClass;
  const RelatedCategoryGroups& groups = relatedCategoryGroups();
  if (const auto group = groups.find(id); group != groups.end()) {
    for (std::int64_t member : group->second) table.emplace(member, ifcClass);
  }
  VkArray<std::int64_t> children;
  collectChildCategories(database, id, children);
  for (std::int64_t child : children) table.emplace(child, ifcClass);
}

// Why a line may not map a category to the class text; empty when it may.
// A class the built-in table itself gives the category is always allowed
// (topography as IfcSite, rooms as IfcSpace: their exporters make them
// spatial elements); any other spatial class would put a spatial element
// into a storey's containment, which the schema forbids.
VkString refusalOf(const VkDAI::Model& model, const VkAnsiString& ifcClass, const VkAnsiString& defaultClass) {
  VkAnsiString className = ifcClass;
  className.trim();
  if (className.iEquals("Not Exported") || className.iEquals(defaultClass.view())) return VkString();
  const VkDAI::Entity* entity = findMappedEntity(model, className);
  if (!entity) return L"names no class of " + VkString(model.underlyingSchemaName());
  const auto isA = [&](std::string_view name) { return entity->isSubtypeOf(model.getEntityDefinition(name)); };
  if (!isA("IfcProduct") && !isA("IfcTypeProduct") && !isA("IfcGroup"))
    return L"is no class of products, product types or groups";
  if (isA("IfcSpatialElement") || isA("IfcSpatialStructureElement"))
    return L"is a spatial class, which no storey may contain";
  return VkString();
}

void addDefaultPredefinedTypes(const VkHvDatabase& database) {
  CategoryPredefinedTypes& types = getCategoryPredefinedTypes();
  for (const CategoryPredefinedTypeRow& row : defaultCategoryPredefinedTypes()) {
    // A category the database does not hold has no id to key it by.
    const VkHvObjectId category = database.getObjectId(row.categoryId, false);
    if (!category.isNull()) types.emplace(CategoryKey(category, -1), row.predefinedType);
  }
}

void reportEarlyEnd(const VkString& fileName, const CategoryMappingFileReader& reader) {
  switch (reader.end()) {
    case CategoryMappingFileReader::End::kLineTooLong:
      vkdaiPrintConsoleString(
          L"Category mapping file %ls: line %u is longer than %u characters; it and the lines after it are "
          L"not read.\n",
          fileName.c_str(), reader.endLineNumber(),
          static_cast<unsigned>(CategoryMappingFileReader::kMaxLineUnits));
      break;
    case CategoryMappingFileReader::End::kDecodingError:
      vkdaiPrintConsoleString(
          L"Category mapping file %ls: line %u holds a character beyond the Basic Multilingual Plane; it and "
          L"the lines after it are not read.\n",
          fileName.c_str(), reader.endLineNumber());
      break;
    default:
      break;
  }
}

// The number of lines that named a category of the index.
unsigned readMappingFile(const VkHvDatabase& database, const VkString& fileName, std::istream& in,
                         const LabelIndex& index) {
  CategoryClassTable defaults;
  setDefaultCategoryClasses(defaults);
  const VkDAI::ModelPtr model = getIfcModel();
  CategoryMappingFileReader reader(in);
  unsigned applied = 0;
  CategoryMappingLine line;
  while (reader.next(line)) {
    const auto found = index.find(std::pair(line.category, line.subCategory));
    if (found == index.end()) continue;
    const std::int64_t id = line.subCategory.isEmpty() ? found->second.first : found->second.second;
    const auto byDefault = defaults.find(id);
    const VkAnsiString defaultClass = byDefault == defaults.end() ? VkAnsiString() : byDefault->second;
    const VkString refusal = model ? refusalOf(*model, line.ifcClass, defaultClass) : VkString();
    if (refusal.isEmpty()) {
      applyLine(database, id, line.ifcClass);
    } else {
      vkdaiPrintConsoleString(L"Category mapping file %ls: line %u maps its category to %s, which %ls; %ls\n",
                              fileName.c_str(), line.lineNumber, line.ifcClass.c_str(), refusal.c_str(),
                              defaultClass.isEmpty() ? L"the line is left out."
                                                     : L"the category keeps its default class.");
      if (defaultClass.isEmpty()) continue;
      applyLine(database, id, defaultClass);
    }
    ++applied;
  }
  reportEarlyEnd(fileName, reader);
  return applied;
}

}  // namespace

void loadCategoryMapping(const VkHvDatabase& database, const VkString& fileName) {
  addDefaultPredefinedTypes(database);
  CategoryClassTable& table = getCategoryClassTable();
  const VkHvLabelUtilsPEPtr labels(VkHvObject::desc()->getX(VkHvLabelUtilsPE::desc()).get());
  if (fileName.isEmpty() || !labels) {
    setDefaultCategoryClasses(table);
    return;
  }
  const LabelIndex index = buildLabelIndex(database, *labels);
  table.clear();
  // Paths are UTF-8 bytes on this platform: no character of the name is lost.
  std::ifstream in(std::filesystem::path(fileName.toUtf8()), std::ios::binary);
  if (!in) {
    vkdaiPrintConsoleString(L"Failed to open category mapping file %ls. Loading defaults.\n",
                            fileName.c_str());
    setDefaultCategoryClasses(table);
    return;
  }
  if (readMappingFile(database, fileName, in, index) == 0) {
    vkdaiPrintConsoleString(L"Category mapping file %ls sets the class of no category. Loading defaults.\n",
                            fileName.c_str());
    setDefaultCategoryClasses(table);
  }
}

void collectChildCategories(const VkHvDatabase& database, std::int64_t parentId,
                            VkArray<std::int64_t>& children) {
  for (const VkHvBuiltInCategoryInfo& info : vkhvBuiltInCategories()) {
    const VkSmartPtr<VkHvCategoryElem> category = builtInCategory(database, info.id);
    if (category && category->getParentCategoryId().getHandle() == parentId) children.append(info.id);
  }
}

}  // namespace WQ_IFCEXPORT
