#pragma once
// The built-in category tables: the IFC class texts of 1192 categories, used
// whenever a run has no category mapping file, and the predefined types of
// 12 categories, added on every run. Constant data compiled in.

#include <cstdint>
#include <span>

#include "selection/category_class_table.h"

namespace WQ_IFCEXPORT {

struct CategoryPredefinedTypeRow {
  std::int64_t categoryId;
  const char* predefinedType;
};

// Empties the table and fills it with the 1192 built-in rows: 224 name an
// IFC class, 142 hold "Not Exported", the others the empty text.
void setDefaultCategoryClasses(CategoryClassTable& table);
// The 12 built-in predefined types, ascending by category id.
std::span<const CategoryPredefinedTypeRow> defaultCategoryPredefinedTypes();

}  // namespace WQ_IFCEXPORT
