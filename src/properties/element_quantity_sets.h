#pragma once
// Writing one IfcElementQuantity with its IfcRelDefinesByProperties. An
// object carries at most one quantity set of a name: the exporters' own
// base quantities, the built-in sets and the sets of the definition store
// may all offer one of a name (every IFC2X3 set is "BaseQuantities"), and
// the first written keeps the name for the run.

#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_model.h"
#include "kernel/vk_array.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

struct QuantitySetContent {
  VkString name;
  VkString description;
  VkString methodOfMeasurement;
  // In order; a later quantity of a name already there is left out.
  VkArray<VkDAIObjectId> quantities;
};

// True when the object has no quantity set of the name yet.
bool isQuantitySetNameFree(const VkDAIObjectId& object, const VkString& name);

// The set and its relation to the object, unless the set holds no quantity
// or the object has a set of the name already; the GlobalIds as given.
// Returns the set, null when none was written.
VkDAIObjectId writeElementQuantitySet(VkDAI::Model& model, const QuantitySetContent& content,
                                      const VkDAIObjectId& object, const VkDAI::CompressedGUID& setGuid,
                                      const VkDAI::CompressedGUID& relationGuid);

// The quantities without the later ones of a name already there.
VkArray<VkDAIObjectId> firstQuantityOfEachName(const VkArray<VkDAIObjectId>& quantities);

}  // namespace WQ_IFCEXPORT
