#pragma once
// The category class table of a run: for each category the run knows a class
// for, its IFC class text as given (an IFC class name, "Not Exported" or the
// empty text). Filled at the run's set-up from the category mapping file or
// the built-in table, and grown by the class lookup with every category that
// takes the class of an ancestor. A category with an empty entry is not a
// category without one: only the latter takes its ancestor's class.

#include <cstdint>
#include <map>

#include "hv/vk_hv_object_id.h"
#include "kernel/vk_string.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// Category id (the handle of the category element) to IFC class text.
using CategoryClassTable = std::map<std::int64_t, VkAnsiString>;

// The run's table (export-wide state).
CategoryClassTable& getCategoryClassTable();

// The class of the category: its own entry, else the entry of its nearest
// ancestor that has one (then stored for the category too), else the empty
// text. Only a regular (positive) category without an entry is opened; a
// category or ancestor that is not a category element throws
// VkError_NotThatKindOfClass. A category that does not open, or whose
// ancestors come back to it, has no class.
VkAnsiString findCategoryIfcClass(const VkHvObjectId& category);
// findCategoryIfcClass of the element's header category.
VkAnsiString getElementCategoryIfcClass(const VkHvElement& element);
// The predefined type a category gives beyond the built-in rows: none.
VkAnsiString getCategoryDefaultPredefinedType(const VkHvElement& element);

}  // namespace WQ_IFCEXPORT
