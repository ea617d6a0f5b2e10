#pragma once
// The MEP connectors of an element (a run, a fitting, a terminal, equipment,
// a system): an element that has connectors hands out a connector manager,
// one without hands out none. The manager lists its connectors in the
// order the element gives them.

#include "hv/vk_hv_connector.h"
#include "kernel/vk_rx_object.h"

class VkHvConnectorManager : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkHvConnectorManager);

 public:
  const VkArray<VkHvConnectorPtr>& getConnectors() const { return m_connectors; }
  // The connector of that index; null when there is none. Found at once
  // where the index is its position (a system's connectors), else by
  // looking the handful of an element's connectors over.
  VkHvConnectorPtr lookupConnector(int index) const;
  void addConnector(const VkHvConnectorPtr& connector) { m_connectors.append(connector); }

 private:
  VkArray<VkHvConnectorPtr> m_connectors;
};
using VkHvConnectorManagerPtr = VkSmartPtr<VkHvConnectorManager>;
