/*
 * Makes each of the five classes a direct child of VkHvElement for run-time casts.
 */
#include "hv/vk_hv_group.h"

VK_RX_DEFINE_MEMBERS(VkHvElementGroup, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvAssemblyInstance, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvTrussElement, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvJoistSystem, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvDirectShape, VkHvElement);
