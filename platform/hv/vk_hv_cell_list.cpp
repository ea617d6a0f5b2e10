/*
 * Defines the runtime class from which the cells' own classes derive.
 */
#include "hv/vk_hv_cell_list.h"

VK_RX_DEFINE_MEMBERS(VkHvCell, VkHvObject);
