#pragma once
// Reading a list of instance ids out of an attribute value.

#include "dai/vk_dai_object_id.h"
#include "kernel/vk_array.h"
#include "kernel/vk_rx_value.h"

namespace WQ_IFCEXPORT {

// Makes ids the value's list of instance ids (directly or through the value
// type's conversion) and returns true; false with ids unchanged otherwise,
// so an unset aggregate reads as the list the caller started with.
bool rxValueToIdArray(const VkRxValue& value, VkArray<VkDAIObjectId>& ids);

}  // namespace WQ_IFCEXPORT
