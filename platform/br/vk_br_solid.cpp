/*
 * Supplies the member definitions VkBrSolid declares, with VkRxObject as base.
 */
#include "br/vk_br_solid.h"

#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkBrSolid, VkRxObject);
