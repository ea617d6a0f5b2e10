/*
 * Defines the runtime-class members of both pattern elements, based on VkHvElement.
 */
#include "hv/vk_hv_patterns.h"

VK_RX_DEFINE_MEMBERS(VkHvLinePatternElem, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvFillPatternElem, VkHvElement);
