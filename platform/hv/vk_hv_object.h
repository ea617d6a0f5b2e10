#pragma once
// VkHvObject is the root of the database's classes: elements and the
// objects that elements hand out (geometry nodes, curve loops, planes).

#include "kernel/vk_rx_object.h"

class VkHvObject : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvObject);
};
using VkHvObjectPtr = VkSmartPtr<VkHvObject>;
