#pragma once
// The IFC property of one entry of a property-set description for one
// element.

#include "dai/vk_dai_object_id.h"
#include "properties/property_set_description.h"

namespace WQ_IFCEXPORT {

// The first property a source yields: a usable source's parameter, then the
// source's calculator (asked with the override parameter "<set>.<entry>");
// the entry's preset property when none does. May raise VkError.
VkDAIObjectId createProperty(const PropertySetEntry& entry, VkDAI::Model& file,
                             const PropertySetDescription& description,
                             const IFCExtrusionCreationData* extrusion, const VkHvElement* element,
                             const VkHvElement* fallbackElement);

}  // namespace WQ_IFCEXPORT
