#pragma once
// The objects each written property set is to be related to, gathered while
// an element's sets are written and related once at the end, one
// IfcRelDefinesByProperties per set.

#include <map>
#include <set>

#include "dai/vk_dai_model.h"

namespace WQ_IFCEXPORT {

// Property set to the objects to relate to it, both in instance order.
using PropertySetRelations = std::map<VkDAIObjectId, std::set<VkDAIObjectId>>;

// One relation per set with objects, in set order; empties the map.
void writePropertySetRelations(VkDAI::Model& model, PropertySetRelations& relations);

}  // namespace WQ_IFCEXPORT
