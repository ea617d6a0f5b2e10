#pragma once
// The registered property-set descriptions that apply to an IFC instance,
// judged by the instance's entity and type entity: those of the exported
// element's class choice for an object, those of its cached key for a type
// object, else those of the instance's own entity.

#include <vector>

#include "dai/vk_dai_object_id.h"
#include "properties/property_registries.h"

namespace WQ_IFCEXPORT {

using ApplicableSets = std::vector<const PropertySetDescription*>;

// A description applies when its entities cover the entity or the type
// entity (with their supertypes), or its entity-name filter names either; in
// registration order. The choice is made once per entity and type entity
// and kept until a description is registered: the list, and the
// descriptions it points to in the registry, hold until then.
const ApplicableSets& selectApplicablePropertySets(const VkDAIObjectId& instance,
                                                   const PropertySetDescriptions& descriptions);
// False when the description was made from a schedule whose members are
// recorded and the element is not one of them.
bool isScheduleMember(const PropertySetDescription& description, const VkHvObjectId& element);

}  // namespace WQ_IFCEXPORT
