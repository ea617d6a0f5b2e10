#pragma once
// The connector bookkeeping of a run. The element exporters record each
// exported element that can carry MEP connectors with its IFC instance and
// queue its connectors; the connector phase turns the queued connectors into
// ports and records which instances belong to which MEP system; the final
// relations and the systems pass read both.

#include <map>
#include <set>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_connector.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

class PortRegistry {
 public:
  // Records the element's instance; false, changing nothing, when the element
  // was recorded before (its first instance stays).
  bool recordElement(const VkHvObjectId& element, const VkDAIObjectId& instance) {
    return m_instances.emplace(element, instance).second;
  }
  // Null when the element was never recorded.
  VkDAIObjectId findInstanceIdForBimId(const VkHvObjectId& element) const;
  // One array per recorded element that has connectors, in the order of
  // recording; the connector phase reads it and leaves it.
  void queueConnectors(const VkArray<VkHvConnectorPtr>& connectors) { m_pending.append(connectors); }
  const VkArray<VkArray<VkHvConnectorPtr>>& pendingConnectors() const { return m_pending; }
  // Exported duct and pipe runs, fittings and segments, which insulation and
  // lining cover.
  std::set<VkHvObjectId>& ductAndPipeElements() { return m_ductAndPipe; }
  // Exported cable trays and conduits and the cable and cable-carrier
  // fittings and segments, which the systems their "IfcSystem" names group.
  std::set<VkHvObjectId>& cableElements() { return m_cable; }
  // The text of the connector's port description, read once per connector:
  // null when it was not read yet (the cache holds the connector itself, so
  // its address names no other connector while the entry lives).
  const VkString* findConnectorDescription(const VkHvConnector& connector) const;
  void setConnectorDescription(const VkHvConnectorPtr& connector, const VkString& text);

 private:
  std::map<VkHvObjectId, VkDAIObjectId> m_instances;
  VkArray<VkArray<VkHvConnectorPtr>> m_pending;
  std::set<VkHvObjectId> m_ductAndPipe;
  std::set<VkHvObjectId> m_cable;
  struct Description {
    VkHvConnectorPtr connector;
    VkString text;
  };
  std::map<const VkHvConnector*, Description> m_descriptions;
};

// MEP system element id to the instances of its members, in the order they
// were added (one may come more than once).
using SystemMemberMap = std::map<VkHvObjectId, VkArray<VkDAIObjectId>>;

class ConnectionRegistry {
 public:
  // The members of the duct and pipe systems, as their ports were exported.
  const SystemMemberMap& systemMembers() const { return m_systemMembers; }
  // The electrical systems met by the dispatcher and the connector phase,
  // with their members.
  const SystemMemberMap& electricalSystems() const { return m_electricalSystems; }
  // Appends the instance to the system's members (a null instance is left
  // out); VkError(eNotInRegistry) for a null system.
  void addSystemMember(const VkHvObjectId& system, const VkDAIObjectId& instance);
  // An electrical system registered twice keeps its members.
  void registerElectricalSystem(const VkHvObjectId& system) { m_electricalSystems.try_emplace(system); }
  // Appends the instance (a null one too); VkError(eDuplicateKey) for a
  // system never registered.
  void addElectricalSystemMember(const VkHvObjectId& system, const VkDAIObjectId& instance);

 private:
  SystemMemberMap m_systemMembers;
  SystemMemberMap m_electricalSystems;
};

// The run's registries (export-wide state).
PortRegistry& getPortRegistry();
ConnectionRegistry& getConnectionRegistry();

}  // namespace WQ_IFCEXPORT
