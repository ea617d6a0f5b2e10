/*
 * Defines the runtime class members that the label utility's header declares.
 */
#include "hv/vk_hv_label_utils_pe.h"

VK_RX_DEFINE_MEMBERS(VkHvLabelUtilsPE, VkRxObject)
