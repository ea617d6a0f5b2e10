/*
 * Looks a category up in a map from category handle to resolved entity choice. Each lookup first
 * fills the map from the fixed rows if it is empty, resolving their class names in the given
 * model, and then returns a copy of the match. The map lives in the export state, so emptying it
 * makes the next lookup resolve the rows again.
 */
#include "selection/category_entity_types.h"

#include <cstdint>
#include <map>
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

struct CategoryEntityRow {
  std::int64_t categoryId;
  const char* className;
  const char* predefinedType;
};

constexpr CategoryEntityRow kRows[] = {
    {-2000181, "IfcBeam", "NOTDEFINED"},
    {-2000038, "IfcCovering", "NOTDEFINED"},
    {-2000170, "IfcPlate", "CURTAIN_PANEL"},
    {-2000080, "IfcFurniture", "NOTDEFINED"},
    {-2000032, "IfcSlab", "FLOOR"},
    {-2000095, "IfcGroup", "NOTDEFINED"},
    {-2003400, "IfcBuildingElementProxy", "NOTDEFINED"},
    {-2000171, "IfcMember", "MULLION"},
    {-2000175, "IfcRailing", "NOTDEFINED"},
    {-2000180, "IfcRamp", "NOTDEFINED"},
    {-2000035, "IfcRoof", "NOTDEFINED"},
    {-2001260, "IfcSite", "NOTDEFINED"},
    {-2000120, "IfcStair", "NOTDEFINED"},
    {-2000011, "IfcWall", "NOTDEFINED"},
    {-2000014, "IfcWindow", "NOTDEFINED"},
};

struct CategoryEntityTypeCache {
  std::map<std::int64_t, EntityTypeInfo> byCategory;
};

std::map<std::int64_t, EntityTypeInfo>& cache() {
  return exportStateItem<CategoryEntityTypeCache>().byCategory;
}

void buildCategoryEntityTypeTable(const VkDAI::Model* model) {
  std::map<std::int64_t, EntityTypeInfo>& table = cache();
  // A filled table ignores the model argument, so a different model takes effect only after
  // clearCategoryClassCache.
  if (!table.empty()) return;
  for (const CategoryEntityRow& row : kRows) {
    EntityTypeInfo info;
    info.setFromClassName(model, row.className, row.predefinedType);
    table.emplace(row.categoryId, info);
  }
}

}  // namespace

EntityTypeInfo getCategoryEntityTypeInfo(const VkDAI::Model* model, const VkHvObjectId& category) {
  buildCategoryEntityTypeTable(model);
  const auto found = cache().find(category.getHandle());
  // An empty record, not an error, stands for a category without a row.
  return found == cache().end() ? EntityTypeInfo() : found->second;
}

void clearCategoryClassCache() {
  cache().clear();
}

}  // namespace WQ_IFCEXPORT
