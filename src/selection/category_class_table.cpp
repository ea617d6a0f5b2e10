#include "selection/category_class_table.h"

#include <set>

#include "hv/vk_hv_category_elem.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

// The parent of the category; null when the category does not open.
VkHvObjectId parentOf(const VkHvObjectId& category) {
  const VkSmartPtr<VkHvCategoryElem> element = category.openAs<VkHvCategoryElem>();
  return element ? element->getParentCategoryId() : VkHvObjectId();
}

}  // namespace

CategoryClassTable& getCategoryClassTable() {
  return exportStateItem<CategoryClassTable>();
}

VkAnsiString findCategoryIfcClass(const VkHvObjectId& category) {
  CategoryClassTable& table = getCategoryClassTable();
  if (const auto own = table.find(category.getHandle()); own != table.end()) return own->second;
  if (!category.isRegular()) return VkAnsiString();
  // A database built by hand may hold a loop of parents: it ends the walk.
  std::set<VkHvHandle> visited{category.getHandle()};
  for (VkHvObjectId ancestor = parentOf(category); !ancestor.isNull(); ancestor = parentOf(ancestor)) {
    if (const auto found = table.find(ancestor.getHandle()); found != table.end()) {
      const VkAnsiString inherited = found->second;
      table.emplace(category.getHandle(), inherited);
      return inherited;
    }
    if (!visited.insert(ancestor.getHandle()).second) break;
  }
  return VkAnsiString();
}

VkAnsiString getElementCategoryIfcClass(const VkHvElement& element) {
  return findCategoryIfcClass(element.getHeaderCategoryId());
}

VkAnsiString getCategoryDefaultPredefinedType(const VkHvElement&) {
  return VkAnsiString();
}

}  // namespace WQ_IFCEXPORT
