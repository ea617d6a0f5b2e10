/*
 * Looks up a style by category handle and kind together; a miss adds no entry to the map.
 */
#include "hv/vk_hv_gstyle.h"

VK_RX_DEFINE_MEMBERS(VkHvGStyleElem, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvCategoryTracking, VkRxObject);

VkHvObjectId VkHvCategoryTracking::getGStyleId(VkHvHandle category, int kind) const {
  const auto found = m_styles.find({category, kind});
  return found == m_styles.end() ? VkHvObjectId::kNull : found->second;
}
