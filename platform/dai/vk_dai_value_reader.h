#pragma once
// Turns stored values back into the VkRxValue forms listed in
// vk_dai_instance.h, and registers the conversions between those forms with
// the kernel (an enumeration read as its text, integers as reals, a mixed
// list of ids as ids). Internal to the library.

#include "dai/vk_dai_model.h"
#include "dai/vk_dai_value.h"
#include "kernel/vk_rx_value.h"

namespace VkDAI::detail {

VkRxValue toRxValue(Model& model, const Value& value, const BaseType* declared);

// Idempotent; called when the first model is made and by vkIfcInitialize.
void registerValueConversions();

}  // namespace VkDAI::detail
