#pragma once
// The IFC property made from an element parameter.

#include "dai/vk_dai_object_id.h"
#include "properties/property_set_entry.h"

class VkHvElement;
namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

// The property of the entry's value type and kind from the source's
// parameter (by name, then by built-in parameter) on the element, else on
// the fallback element; null when neither holds a value.
VkDAIObjectId createPropertyFromParameter(VkDAI::Model& file, const PropertySetEntry& entry,
                                          const PropertySource& source, const VkHvElement* element,
                                          const VkHvElement* fallbackElement);

}  // namespace WQ_IFCEXPORT
