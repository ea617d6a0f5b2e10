/*
 * One stored name answers every request, so the format argument stays unnamed.
 */
#include "hv/vk_hv_host_app_services.h"

VK_RX_DEFINE_MEMBERS(VkDbBaseHostAppServices, VkRxObject);
VK_RX_DEFINE_MEMBERS(VkHvHostAppServices, VkDbBaseHostAppServices);

VkString VkHvHostAppServices::getAppUserName(int) const {
  return m_userName;
}
