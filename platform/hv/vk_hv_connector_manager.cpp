#include "hv/vk_hv_connector_manager.h"

VK_RX_DEFINE_MEMBERS(VkHvConnectorManager, VkRxObject)
