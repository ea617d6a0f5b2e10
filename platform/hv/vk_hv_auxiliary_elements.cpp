/*
 * Defines what VK_RX_DEFINE_MEMBERS supplies for the auxiliary element classes, each with
 * VkHvElement as its base.
 */
#include "hv/vk_hv_auxiliary_elements.h"

VK_RX_DEFINE_MEMBERS(VkHvBaseArray, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvLoadBase, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvCurtainGridLine, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvFaceSplitter, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvFabricArea, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvAnalyticalModel, VkHvElement);
