#pragma once
// The IFC properties of a property-set description's entries for one
// element (PropertySetDescription::createProperties), and the entries made
// from the columns of a schedule.

#include <optional>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_param.h"
#include "properties/property_set_description.h"

namespace WQ_IFCEXPORT {

// The IfcText of the entry's parts: each part's prefix, the element's value
// of its parameter as text, its suffix and its separator. A parameter the
// element does not carry is read from the fallback element (its type), as
// the schedule shows a type's value in the row of each of its instances.
VkDAIObjectId createCombinedParameterProperty(const PropertySetEntry& entry, VkDAI::Model& file,
                                              const VkHvElement& element,
                                              const VkHvElement* fallbackElement = nullptr);

// An entry named after the parameter's caption, of the value type its
// storage and spec type imply, reading that parameter by its id; nothing
// for a parameter without definition or of a storage no property is made of.
std::optional<PropertySetEntry> makeEntryFromParameter(const VkHvParamElem& parameter);
// An IfcText entry of the parts of a combined schedule field.
PropertySetEntry makeCombinedParameterEntry(const VkString& name,
                                            const VkArray<VkHvTableCellCombinedParameterDataPtr>& parts);

}  // namespace WQ_IFCEXPORT
