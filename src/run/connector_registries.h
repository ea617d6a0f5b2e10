#pragma once
// The connector bookkeeping of a run: the exported duct, pipe, cable tray and
// conduit segments whose connectors become ports, the connections between
// connectors and the electrical systems to write with the final relations.

#include <map>
#include <set>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

class PortRegistry {
 public:
  // Element ids of exported duct and pipe segments.
  std::set<VkHvObjectId>& ductAndPipeSegments() { return m_ductAndPipe; }
  // Element ids of exported cable trays and conduits.
  std::set<VkHvObjectId>& cableTraysAndConduits() { return m_cableTrayAndConduit; }
  // The instance of each exported element with connectors.
  void setInstance(const VkHvObjectId& element, const VkDAIObjectId& instance) {
    m_instances[element] = instance;
  }
  // Null when the element has none.
  VkDAIObjectId findInstanceIdForBimId(const VkHvObjectId& element) const;
  // Element ids of exported duct and pipe fittings and segments that can
  // carry insulation or lining.
  std::set<VkHvObjectId>& insulationHosts() { return m_insulationHosts; }
  // Element ids of exported cable and cable-carrier segments and fittings.
  std::set<VkHvObjectId>& cableCarriers() { return m_cableCarriers; }

 private:
  std::set<VkHvObjectId> m_ductAndPipe;
  std::set<VkHvObjectId> m_cableTrayAndConduit;
  std::map<VkHvObjectId, VkDAIObjectId> m_instances;
  std::set<VkHvObjectId> m_insulationHosts;
  std::set<VkHvObjectId> m_cableCarriers;
};

// MEP system element id to the instances of its members.
using SystemMemberMap = std::map<VkHvObjectId, VkArray<VkDAIObjectId>>;

class ConnectionRegistry {
 public:
  // The members of the duct and pipe systems, as their ports were exported.
  SystemMemberMap& systemMembers() { return m_systemMembers; }
  // The electrical systems met by the dispatcher, with their members.
  SystemMemberMap& electricalSystems() { return m_electricalSystems; }

 private:
  SystemMemberMap m_systemMembers;
  SystemMemberMap m_electricalSystems;
};

// Records the electrical system for the final relations.
void registerElectricalSystem(ConnectionRegistry& registry, const VkHvObjectId& systemId);

// The run's registries (export-wide state).
PortRegistry& getPortRegistry();
ConnectionRegistry& getConnectionRegistry();

}  // namespace WQ_IFCEXPORT
