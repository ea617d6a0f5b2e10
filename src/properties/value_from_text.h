#pragma once
// A value typed for an IFC property, made from a text: the defining and
// defined values of table properties arrive as texts.

#include "kernel/vk_rx_value.h"
#include "kernel/vk_string.h"
#include "properties/property_value_type.h"

namespace WQ_IFCEXPORT {

// The text as a value of the value type: numbers typed by their own IFC
// type (unconverted), booleans, integers and logicals from a whole number,
// labels, identifiers and texts as they are (labels and identifiers cut to
// 255 bytes). A number type given a text that does not begin with a number
// gives the empty value, as does every type no text can be (dates, times,
// classification references, ...).
VkRxValue makeValueFromText(const VkString& text, PropertyValueType type);

}  // namespace WQ_IFCEXPORT
