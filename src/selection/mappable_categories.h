#pragma once
// The built-in categories a category mapping file can name, and the related
// groups: a group's members are not named in a file but take the class of
// their group's key category.

#include <cstdint>
#include <map>
#include <vector>

namespace WQ_IFCEXPORT {

// Key category id to its member ids, ascending; 36 groups of 81 members.
// Every key and member is mappable, no member is a key or in two groups.
using RelatedCategoryGroups = std::map<std::int64_t, std::vector<std::int64_t>>;

// The 623 mappable category ids, ascending.
std::vector<std::int64_t> mappableCategories();
const RelatedCategoryGroups& relatedCategoryGroups();

}  // namespace WQ_IFCEXPORT
