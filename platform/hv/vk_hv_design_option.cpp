/*
 * Keeps a set's option ids, where the first added is main until another is marked.
 */
#include "hv/vk_hv_design_option.h"

VK_RX_DEFINE_MEMBERS(VkHvDesignOption, VkHvElement);
VK_RX_DEFINE_MEMBERS(VkHvDesignOptionSet, VkHvElement);

void VkHvDesignOptionSet::addOption(const VkHvObjectId& id, bool isMain) {
  m_options.append(id);
  if (isMain || m_main.isNull()) m_main = id;
}
