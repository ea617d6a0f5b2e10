#pragma once
// One stored parameter value: an integer, a real, a text or an element id
// (monostate while unset).

#include <variant>

#include "hv/vk_hv_object_id.h"
#include "kernel/vk_string.h"

using VkHvParamValue = std::variant<std::monostate, int, double, VkString, VkHvObjectId>;
