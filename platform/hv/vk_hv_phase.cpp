/*
 * Defines the runtime-class members of the phase element and phase list.
 */
#include "hv/vk_hv_phase.h"

VK_RX_DEFINE_MEMBERS(VkHvPhase, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvAllProjectPhases, VkHvElement);
