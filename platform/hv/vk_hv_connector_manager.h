#pragma once
// The MEP connectors of an element (a fitting, a terminal, equipment): an
// element that has connectors hands out a connector manager, one without
// hands out none.

#include "kernel/vk_rx_object.h"

class VkHvConnectorManager : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvConnectorManager);
};
using VkHvConnectorManagerPtr = VkSmartPtr<VkHvConnectorManager>;
