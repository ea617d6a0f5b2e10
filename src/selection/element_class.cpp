#include "selection/element_class.h"

#include "dai/vk_dai_entity.h"
#include "dai/vk_dai_model.h"
#include "hv/vk_hv_family.h"
#include "module/export_state.h"
#include "selection/category_class_table.h"
#include "selection/class_names.h"

namespace WQ_IFCEXPORT {

namespace {

VkString exportAsText(const VkHvElement& element) {
  VkString text;
  if (element.isKindOf(VkHvSymbol::desc())) {
    element.getParam(VkHv::BuiltInParameter::kIfcExportElementTypeAs, text);
    return text;
  }
  element.getParam(VkHv::BuiltInParameter::kIfcExportElementAs, text);
  if (text.isEmpty()) {
    if (const VkHvElementPtr type = element.getTypeID().openAs<VkHvElement>()) {
      type->getParam(VkHv::BuiltInParameter::kIfcExportElementTypeAs, text);
    }
  }
  return text;
}

}  // namespace

VkAnsiString getElementIfcClass(const VkDAI::Model*, const VkHvElement& element, VkHvObjectId& categoryId) {
  categoryId = element.getHeaderCategoryId();
  if (categoryId.isNull()) return VkAnsiString();
  CategoryClassCache& cache = getCategoryClassCache();
  const CategoryKey key{categoryId, -1};
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  return cache.emplace(key, findCategoryIfcClass(categoryId)).first->second;
}

EntityTypeInfo getElementExportAsEntityType(const VkHvElement* element, std::string_view baseEntityName) {
  if (!element) return EntityTypeInfo();
  const VkAnsiString text(exportAsText(*element));
  if (text.isEmpty()) return EntityTypeInfo();
  const int dot = text.find('.');
  const VkAnsiString className = dot == VkAnsiString::kNotFound ? text : text.left(dot);
  const VkAnsiString predefinedType = dot == VkAnsiString::kNotFound ? VkAnsiString() : text.mid(dot + 1);
  const VkSmartPtr<VkDAI::Model> model = getIfcModel();
  EntityTypeInfo result;
  const EntityTypeInfo candidate = entityTypeInfoFromClassName(model.get(), className);
  const VkDAI::Entity* base = model ? model->getEntityDefinition(baseEntityName) : nullptr;
  if (!candidate.isNull() && base && base->isSupertypeOf(candidate.getEntity())) result = candidate;
  if (!predefinedType.isEmpty()) result.setPredefinedType(predefinedType);
  return result;
}

}  // namespace WQ_IFCEXPORT
