#pragma once
// What the property-set export keeps across one run: the registered set
// descriptions, the property sets made from type parameters, the property
// value cache and the classification manager. All of it is part of the export-wide state; the
// property calculators (calculator_registry.h) are not.

#include <map>
#include <set>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"
#include "properties/classification_manager.h"
#include "properties/property_calculator.h"
#include "properties/property_value_cache.h"
#include "properties/quantity_set_description.h"

namespace WQ_IFCEXPORT {

// The property sets made from one type's parameters and the occurrences that
// share them; the flag marks sets already related to their objects.
struct FlaggedIdSets {
  bool flag = false;
  std::set<VkDAIObjectId> propertySets;
  std::set<VkDAIObjectId> relatedObjects;
};

class ParameterPropertySetMap {
 public:
  // Type element id to its parameter property sets.
  std::map<VkHvObjectId, FlaggedIdSets>& entries() { return m_entries; }
  void clear() noexcept;

 private:
  std::map<VkHvObjectId, FlaggedIdSets> m_entries;
};

using PropertySetDescriptions = VkArray<VkArray<PropertySetDescription>>;
using QuantitySetDescriptions = VkArray<VkArray<QuantitySetDescription>>;

// The run's registries (export-wide state).
PropertySetDescriptions& getPropertySetDescriptions();
QuantitySetDescriptions& getQuantitySetDescriptions();
ParameterPropertySetMap& getParameterPropertySetMap();
ClassificationManager& getClassificationManager();

}  // namespace WQ_IFCEXPORT
