/*
 * Defines the runtime-class members of the schedule view, schema and combined-field parts.
 */
#include "hv/vk_hv_schedule.h"

VK_RX_DEFINE_MEMBERS(VkHvTableCellCombinedParameterData, VkRxObject);
VK_RX_DEFINE_MEMBERS(VkHvScheduleSchema, VkRxObject);
VK_RX_DEFINE_MEMBERS(VkHvDBViewSchedule, VkHvDBView);
