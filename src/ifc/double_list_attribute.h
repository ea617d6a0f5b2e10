#pragma once
// Reading a list of reals out of an attribute value.

#include "kernel/vk_array.h"
#include "kernel/vk_rx_value.h"

namespace WQ_IFCEXPORT {

// Fills values from the value's list of reals (directly or through the value
// type's conversion, integers included) and returns true; false with values
// unchanged otherwise.
bool readDoubleListAttribute(const VkRxValue& value, VkArray<double>& values);

}  // namespace WQ_IFCEXPORT
