/*
 * Defines the runtime class members of datum planes and levels.
 */
#include "hv/vk_hv_level.h"

VK_RX_DEFINE_MEMBERS(VkHvDatumPlane, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvLevel, VkHvDatumPlane);
