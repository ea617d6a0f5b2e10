#include "hv/vk_hv_stairs.h"

VK_RX_DEFINE_MEMBERS(VkHvStairsElement, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvStairs, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvStairsRunAndLanding, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvStairsRun, VkHvStairsRunAndLanding);
VK_RX_DEFINE_MEMBERS(VkHvStairsLanding, VkHvStairsRunAndLanding);
VK_RX_DEFINE_MEMBERS(VkHvStairsSupport, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvBaseRailing, VkHvElement);
