#pragma once
// The levels of a database and the level an element belongs to.

#include "hv/vk_hv_level.h"
#include "ifc/level_registry.h"
#include "kernel/vk_array.h"

class VkHvDatabase;

namespace WQ_IFCEXPORT {

// Appends the database's levels (exactly of class VkHvLevel) by ascending
// elevation, equal elevations by ascending id. A level that cannot be opened
// is skipped with a message; nothing for a null database.
void collectSortedLevels(const VkHvDatabase* database, VkArray<VkSmartPtr<VkHvLevel>>& levels);

// The level an element belongs to: for a view-specific element the level of
// its plan view (null when the view is no tracked plan view); otherwise the
// first level parameter of its kind that names a level, else its associated
// level. The level need not have a record.
VkHvObjectId findElementLevel(const VkHvElement& element);

// The height of a level for spaces: up to its "story above" when that is a
// building storey above it, else the record's height (record may be empty);
// cached in the level registry.
double computeLevelHeight(const VkHvObjectId& levelId, const VkLevelInfoPtr& record);

}  // namespace WQ_IFCEXPORT
