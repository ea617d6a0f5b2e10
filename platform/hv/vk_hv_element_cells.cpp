/*
 * Defines the class members by which getUniqueCell tells sketch cells apart.
 */
#include "hv/vk_hv_element_cells.h"

#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkHvExtrusionHelper, VkHvCell);
VK_RX_DEFINE_MEMBERS(VkHvElementExtrusionHelper, VkHvExtrusionHelper);
