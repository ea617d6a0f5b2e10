#include "hv/vk_hv_spatial.h"

VK_RX_DEFINE_MEMBERS(VkHvRoomElem, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvAreaMeasureElem, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvZoneElement, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvSiteSurface, VkHvHostObj);
