#include "hv/vk_hv_annotation.h"

VK_RX_DEFINE_MEMBERS(VkHvTextElement, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvTextNote, VkHvTextElement);
VK_RX_DEFINE_MEMBERS(VkHvText3dElem, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvFilledRegion, VkHvElement);
