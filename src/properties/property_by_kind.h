#pragma once
// One typed value made into the IFC property an entry asks for: a single,
// enumerated or list value holding it, or a bounded value with it as set
// point. Every simple property of the export ends here. Units are named
// units of the run ("CURRENCY", "COLORTEMPERATURE", ...), given by name; an
// empty name, a name the run did not register and the IFC4 Reference View
// give no unit.

#include "dai/vk_dai_model.h"
#include "kernel/vk_array.h"
#include "kernel/vk_rx_value.h"
#include "properties/property_value_type.h"

namespace WQ_IFCEXPORT {

// The unit registered under the name, null when none applies.
VkDAIObjectId propertyUnit(const VkAnsiString& unitName);

// Kinds 0, 1, 2 and 5; VkError(eInvalidInput) for any other kind, before
// anything is made.
VkDAIObjectId createPropertyByKind(VkDAI::Model& model, const VkString& name, const VkRxValue& value,
                                   PropertyKind kind, const VkAnsiString& unitName);
// [set point, upper bound, lower bound]; the array may stop early, and an
// empty value is no bound. Before IFC4 a value without bounds is a single
// value without unit. VkError(eInvalidInput) for an empty array.
VkDAIObjectId createBoundedPropertyFromValues(VkDAI::Model& model, const VkString& name,
                                              const VkArray<VkRxValue>& values, const VkAnsiString& unitName);
VkDAIObjectId createBooleanValueProperty(VkDAI::Model& model, const VkString& name, bool value,
                                         PropertyKind kind);
// A reference value pointing to a new classification reference whose
// identification is the text.
VkDAIObjectId createClassificationReferenceProperty(VkDAI::Model& model, const VkString& name,
                                                    const VkString& text);

}  // namespace WQ_IFCEXPORT
