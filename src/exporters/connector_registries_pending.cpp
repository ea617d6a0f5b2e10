// The connector registries as far as this run fills them: the port and
// connection export of subsystem 9 (stairs, ramps, railings, grids, ports
// and annotations) is pending and will add to them; until then the
// registries keep what the dispatcher and the final relations put in them.

#include "exporters/connector_registries.h"

namespace WQ_IFCEXPORT {

VkDAIObjectId PortRegistry::findInstanceIdForBimId(const VkHvObjectId& element) const {
  const auto found = m_instances.find(element);
  return found == m_instances.end() ? VkDAIObjectId() : found->second;
}

void PortRegistry::clear() noexcept {
  m_ductAndPipe.clear();
  m_cableTrayAndConduit.clear();
  m_instances.clear();
  m_insulationHosts.clear();
  m_cableCarriers.clear();
}

void ConnectionRegistry::clear() noexcept {
  m_systemMembers.clear();
  m_electricalSystems.clear();
}

void registerElectricalSystem(ConnectionRegistry& registry, const VkHvObjectId& systemId) {
  registry.electricalSystems().try_emplace(systemId);
}

// Pending: subsystem 9 (stairs, ramps, railings, grids, ports and
// annotations) writes the ports of the queued connectors.
void registerElementConnectors(PortRegistry&, const VkHvElement&, const VkDAIObjectId&) {}

void StairRampPartRegistry::clear() noexcept {
  m_entries.clear();
}

}  // namespace WQ_IFCEXPORT
