#include "run/connector_registries.h"

#include "run/export_state.h"

namespace WQ_IFCEXPORT {

VkDAIObjectId PortRegistry::findInstanceIdForBimId(const VkHvObjectId& element) const {
  const auto found = m_instances.find(element);
  return found == m_instances.end() ? VkDAIObjectId() : found->second;
}

void registerElectricalSystem(ConnectionRegistry& registry, const VkHvObjectId& systemId) {
  registry.electricalSystems().try_emplace(systemId);
}

PortRegistry& getPortRegistry() {
  return exportStateItem<PortRegistry>();
}
ConnectionRegistry& getConnectionRegistry() {
  return exportStateItem<ConnectionRegistry>();
}

}  // namespace WQ_IFCEXPORT
