#pragma once
// The category mapping of a run: at set-up loadCategoryMapping fills the
// category class table from the user's category mapping file, or from the
// built-in table when there is no file name, no label utility (module
// "WQ_ExLabelUtils" not loaded), the file cannot be opened or it sets the
// class of no category; and it adds the built-in predefined types of the
// categories the database holds to the export-wide predefined-type table,
// keeping the keys already there.
//
// A file names built-in categories by the labels the label utility gives
// them: a top-level category by its own label (empty second field), a
// sub-category by its parent's label and its own. Only mappable categories
// that the database holds can be named, less the members of the related
// groups, which take the class of their group's key instead. A line sets the
// class of its category, replacing any earlier one, and of the key's group
// members and the category's direct built-in sub-categories that have none
// yet. Labels match exactly; when two categories give the same labels, the
// smaller id keeps them. The table then holds what the lines set, nothing
// of the defaults.
//
// Messages, through the IFC library's console print:
//   "Failed to open category mapping file %ls. Loading defaults.\n"
//   a line longer than the limit or a character beyond the Basic Multilingual
//   Plane, which end the reading there, and a file that sets no category,
//   which loads the defaults.

#include <cstdint>

#include "kernel/vk_array.h"
#include "kernel/vk_string.h"

class VkHvDatabase;

namespace WQ_IFCEXPORT {

void loadCategoryMapping(const VkHvDatabase& database, const VkString& fileName);

// Appends every built-in category of the database whose parent is parentId,
// in ascending order of the built-in numbers.
void collectChildCategories(const VkHvDatabase& database, std::int64_t parentId,
                            VkArray<std::int64_t>& children);

}  // namespace WQ_IFCEXPORT
