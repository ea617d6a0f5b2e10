/*
 * Finds connectors by trying the index as a position first: indices 0, 1, 2 are hit at once, while
 * 1, 2, 3 fall to the scan.
 */
#include "hv/vk_hv_connector_manager.h"

VK_RX_DEFINE_MEMBERS(VkHvConnectorManager, VkRxObject)

VkHvConnectorPtr VkHvConnectorManager::lookupConnector(int index) const {
  if (index >= 0 && static_cast<unsigned>(index) < m_connectors.size() &&
      m_connectors[static_cast<unsigned>(index)]->getIndex() == index) {
    return m_connectors[static_cast<unsigned>(index)];
  }
  for (const VkHvConnectorPtr& connector : m_connectors) {
    if (connector->getIndex() == index) return connector;
  }
  return VkHvConnectorPtr();
}
