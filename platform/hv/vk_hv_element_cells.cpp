#include "hv/vk_hv_element_cells.h"

#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkHvElementCell, VkRxObject);
VK_RX_DEFINE_MEMBERS(VkHvExtrusionHelper, VkHvElementCell);
VK_RX_DEFINE_MEMBERS(VkHvElementExtrusionHelper, VkHvExtrusionHelper);
