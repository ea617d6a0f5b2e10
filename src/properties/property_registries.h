#pragma once
// What the property-set export keeps across one run: the registered set
// descriptions, the property value cache and the classification manager
// (the property sets made from type parameters are in
// run/element_part_registries.h). All of it is part of the export-wide
// state; the property calculators (calculator_registry.h) are not.

#include <map>
#include <set>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"
#include "properties/classification_manager.h"
#include "properties/property_calculator.h"
#include "properties/property_value_cache.h"
#include "properties/quantity_set_description.h"

namespace WQ_IFCEXPORT {

using PropertySetDescriptions = VkArray<VkArray<PropertySetDescription>>;
using QuantitySetDescriptions = VkArray<VkArray<QuantitySetDescription>>;

// The run's registries (export-wide state).
PropertySetDescriptions& getPropertySetDescriptions();
QuantitySetDescriptions& getQuantitySetDescriptions();
ClassificationManager& getClassificationManager();

}  // namespace WQ_IFCEXPORT
