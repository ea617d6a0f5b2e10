/*
 * Expands the member-defining macro for both classes, naming VkHvSweepHost with each.
 */
#include "hv/vk_hv_hosted_sweeps.h"

VK_RX_DEFINE_MEMBERS(VkHvGutter, VkHvSweepHost);
VK_RX_DEFINE_MEMBERS(VkHvFascia, VkHvSweepHost);
