#pragma once
// The values of bounded properties and table properties.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_type_id.h"
#include "kernel/vk_array.h"
#include "kernel/vk_rx_value.h"

namespace WQ_IFCEXPORT {

// [nominal, upper, lower] of a bounded property: the nominal value as read
// (export units), and the bounds from the element's parameters named
// "<parameter>.UpperBoundValue" and "<parameter>.LowerBoundValue", each
// converted by the spec type given and typed by the type name; a bound
// whose parameter is missing or holds a plain number is the empty value.
VkArray<VkRxValue> createBoundedValueProperty(const VkHvElement& element, const VkString& parameterName,
                                              double nominalValue, const VkHvTypeId& spec,
                                              std::string_view typeName);
// An IfcPropertyTableValue of the two value lists, with the units of the run
// registered under the names (none for an empty name, and none in the IFC4
// Reference View).
VkDAIObjectId createTableValueProperty(VkDAI::Model& model, const VkString& name,
                                       const VkArray<VkRxValue>& definingValues,
                                       const VkArray<VkRxValue>& definedValues,
                                       const VkAnsiString& definingUnit, const VkAnsiString& definedUnit);

}  // namespace WQ_IFCEXPORT
