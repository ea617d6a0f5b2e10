/*
 * Reads an element's class and predefined type from the run's two maps and its export-as text from
 * its parameters. The first two questions try the wall and sub-category rules, then fall back to
 * the category under sub-code -1; those rules call back into the cached lookups here with their
 * own keys. A missing key is filled from the category tables by the first question, so its value
 * holds for later elements with the same key. The export-as path bypasses the maps and resolves
 * its class name in the run's model.
 */
#include "selection/element_class.h"

#include "dai/vk_dai_entity.h"
#include "dai/vk_dai_model.h"
#include "hv/vk_hv_family.h"
#include "ifc/class_names.h"
#include "run/export_state.h"
#include "selection/category_class_table.h"
#include "selection/category_subcode_class.h"

namespace WQ_IFCEXPORT {

namespace {

// The cached value of the key, computed and stored on the first question.
template <class Compute>
VkAnsiString cachedValue(std::map<CategoryKey, VkAnsiString>& cache, const CategoryKey& key,
                         Compute&& compute) {
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  // The value is computed before the insertion, so a compute that throws leaves no entry and the
  // next question tries again.
  return cache.emplace(key, compute()).first->second;
}

VkString exportAsText(const VkHvElement& element) {
  VkString text;
  // A type is asked for its type text alone and returns even when that is empty; the fallback
  // below is for instances.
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

VkAnsiString getElementIfcClass(const VkDAI::Model* model, const VkHvElement& element,
                                VkHvObjectId& categoryId) {
  categoryId = element.getHeaderCategoryId();
  if (categoryId.isNull()) return VkAnsiString();
  VkAnsiString className;
  // A false answer leaves className untouched, and the category's own class then fills it.
  if (!resolveClassByWallFunctionOrSubcategory(model, &element, categoryId, true, className)) {
    getCategoryIfcClassCached(model, categoryId, className);
  }
  return className;
}

VkAnsiString getElementPredefinedType(const VkDAI::Model* model, const VkHvElement* element) {
  if (!element || element->getHeaderCategoryId().isNull()) return VkAnsiString();
  const VkHvObjectId& categoryId = element->getHeaderCategoryId();
  VkAnsiString predefinedType;
  if (resolveClassByWallFunctionOrSubcategory(model, element, categoryId, false, predefinedType)) {
    return predefinedType;
  }
  return getCategoryPredefinedType(model, element, categoryId, -1);
}

VkAnsiString getCategoryPredefinedType(const VkDAI::Model*, const VkHvElement* element,
                                       const VkHvObjectId& categoryId, std::int32_t subCode) {
  if (!element) return VkAnsiString();
  // The element matters just when the key is missing; a value already stored for the category and
  // sub-code wins.
  return cachedValue(getCategoryPredefinedTypes(), CategoryKey(categoryId, subCode),
                     [&] { return getCategoryDefaultPredefinedType(*element); });
}

bool getCategoryIfcClassCached(const VkDAI::Model*, const VkHvObjectId& categoryId, VkAnsiString& className) {
  if (categoryId.isNull()) return false;
  className = cachedValue(getCategoryClassCache(), CategoryKey(categoryId, -1),
                          [&] { return findCategoryIfcClass(categoryId); });
  return true;
}

bool getElementCategoryIfcClassForSubCode(const VkDAI::Model*, const VkHvElement* element,
                                          const VkHvObjectId& categoryId, std::int32_t subCode,
                                          VkAnsiString& className) {
  if (!element) return false;
  // The first wall with function 1 stores its category's class under (-2000011, 1), unless that
  // key already has one, and later walls of that function read it there.
  className = cachedValue(getCategoryClassCache(), CategoryKey(categoryId, subCode),
                          [&] { return getElementCategoryIfcClass(*element); });
  return true;
}

void splitExportAsValue(const VkAnsiString& text, VkAnsiString& className, VkAnsiString& predefinedType) {
  VkAnsiString pieces[2];
  int found = 0;
  // In "IfcWall.STANDARD" the dot at 7 ends the first piece, start becomes 8, and the second piece
  // runs to the length, 16. Without a further dot, end + 1 passes the length and ends the loop. As
  // empty pieces are skipped, ".STANDARD" gives STANDARD as the class.
  for (int start = 0; found < 2 && start <= static_cast<int>(text.length());) {
    const int dot = text.find('.', static_cast<std::size_t>(start));
    const int end = dot == VkAnsiString::kNotFound ? static_cast<int>(text.length()) : dot;
    VkAnsiString piece = text.mid(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    piece.trim();
    if (!piece.isEmpty()) pieces[found++] = piece;
    start = end + 1;
  }
  // A lone class is trimmed as a pair's is: " IfcWall" and "IfcWall." name
  // IfcWall, not a class no schema holds (which would become a proxy).
  className = pieces[0];
  predefinedType = pieces[1];
}

EntityTypeInfo getExportAsEntityType(const VkHvElement* element, std::string_view baseEntityName) {
  if (!element) return EntityTypeInfo();
  // Most elements name no class: their empty text is not converted.
  const VkString given = exportAsText(*element);
  if (given.isEmpty()) return EntityTypeInfo();
  const VkAnsiString text(given);
  // Tested again because the converted text is what gets split, and an empty one names nothing.
  if (text.isEmpty()) return EntityTypeInfo();
  VkAnsiString className, predefinedType;
  splitExportAsValue(text, className, predefinedType);
  const VkSmartPtr<VkDAI::Model> model = getIfcModel();
  EntityTypeInfo result;
  const EntityTypeInfo candidate = entityTypeInfoFromClassName(model.get(), className);
  const VkDAI::Entity* base = model ? model->getEntityDefinition(baseEntityName) : nullptr;
  // The base decides what an export-as text may name: "IfcGroup" is accepted under IfcObject but
  // not under IfcProduct. Without a model or a known base entity the result stays null, and the
  // caller moves on to its next source.
  if (!candidate.isNull() && base && base->isSupertypeOf(candidate.getEntity())) result = candidate;
  if (!predefinedType.isEmpty()) result.setPredefinedType(predefinedType);
  return result;
}

}  // namespace WQ_IFCEXPORT
