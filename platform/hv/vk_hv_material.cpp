/*
 * Defines the runtime class members of the material element.
 */
#include "hv/vk_hv_material.h"

VK_RX_DEFINE_MEMBERS(VkHvMaterialElem, VkHvElement);
