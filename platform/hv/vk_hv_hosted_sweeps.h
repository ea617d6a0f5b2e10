#pragma once
// Sweeps hosted by a roof's edge: gutters and fascias, a profile carried
// along the edge. They are sweep hosts of their own categories (gutters,
// fascias).

#include "hv/vk_hv_host_obj.h"

VK_HV_DECLARE_ELEMENT_CLASS(VkHvGutter, VkHvSweepHost);
VK_HV_DECLARE_ELEMENT_CLASS(VkHvFascia, VkHvSweepHost);
