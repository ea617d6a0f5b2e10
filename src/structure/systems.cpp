/*
 * Writes building service systems with their members, from two sources: system elements of the
 * model, and a name parameter on cable carriers. Exported members are found through the port
 * registry, so elements without an instance there are left out. Each system is created first and
 * then related to its members and, if there is one, to the facility. Circuits that name a common
 * distribution system are gathered during the loop over the systems and joined under it
 * afterwards.
 */
#include "structure/systems.h"

#include <map>

#include "exporters/system_classification.h"
#include "hv/vk_hv_connector_manager.h"
#include "hv/vk_hv_family.h"
#include "hv/vk_hv_mep.h"
#include "ifc/creators_relationships.h"
#include "ifc/element_naming.h"
#include "ifc/entity_factory.h"
#include "ifc/global_id.h"
#include "ifc/instance_id_list.h"
#include "ifc/parameter_getters.h"
#include "ifc/product_collector.h"
#include "properties/classification_references.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/class_mapping.h"

namespace WQ_IFCEXPORT {

namespace {

// The circuits of one distribution system, by its name.
struct CircuitGroup {
  // Empty until a circuit of the group supplies a value the schema knows; the first such value
  // stays.
  VkAnsiString predefinedType;
  std::set<VkDAIObjectId> circuits;
};

// Product members are typed only by the IFC2X3 views that are not the
// coordination view.
class GroupAssignment {
 public:
  explicit GroupAssignment(VkDAI::Model* model) : m_model(model) {
    const ExportContext& context = *exportContext();
    // In the other views m_type stays unset, and write then passes no type to the relation.
    if (!context.isCoordinationView2() && context.isBeforeIfc4()) {
      m_type = createEnumValue(model, "IfcObjectTypeEnum");
      m_type.setTextValue("PRODUCT");
    }
  }

  // The system serves the facility and groups the members.
  void write(const VkDAIObjectId& system, const VkArray<VkDAIObjectId>& members,
             const VkDAIObjectId& facility) {
    // Without a facility the system is still written and grouped, just not related to a building.
    if (!facility.isNull()) {
      createIfcRelServicesBuildings(m_model, generateGuid(), getOwnerHistory(), VkString(), VkString(),
                                    system, {facility});
    }
    createIfcRelAssignsToGroup(m_model, getNamedInstanceGuid("IfcRelAssignsToGroup", system),
                               getOwnerHistory(), VkString(), VkString(), members,
                               m_type.isSet() ? &m_type : nullptr, system);
  }

 private:
  VkDAI::Model* m_model;
  VkDAI::Enum m_type;
};

// The members each once, in the order of their first appearance.
VkArray<VkDAIObjectId> distinct(const VkArray<VkDAIObjectId>& members) {
  // The set only remembers what was seen, while the array keeps the order: A, B, A, C becomes A,
  // B, C. Repeats do occur, because exportMepSystems joins members from up to three sources.
  std::set<VkDAIObjectId> seen;
  VkArray<VkDAIObjectId> result;
  for (const VkDAIObjectId& member : members) {
    if (seen.insert(member).second) result.append(member);
  }
  return result;
}

// The system element as a system of the schema; circuits join their group.
VkDAIObjectId createSystemInstance(VkDAI::Model* model, const VkHvRbsSystem& system,
                                   std::map<VkString, CircuitGroup>& groups) {
  const VkSmartPtr<VkHvSymbol> type = system.getTypeId().openAs<VkHvSymbol>();
  const VkString objectType = type ? type->getElementName() : VkString();
  const VkString name = getIfcName(&system, system.getStrName());
  const VkDAI::CompressedGUID guid = getElementGuid(&system);
  // Before IFC4 every system becomes a plain IfcSystem without a predefined type, and no circuit
  // groups arise.
  if (exportContext()->isBeforeIfc4()) {
    return createIfcSystem(model, guid, getOwnerHistory(), name, VkString(), objectType);
  }
  const VkString longName = getIfcLongName(&system, VkString());
  VkAnsiString predefinedType;
  const EntityTypeInfo entityType = getElementEntityTypeAsObject(*model, system, predefinedType);
  // The class mapping has priority; an empty or NOTDEFINED result is replaced by the type derived
  // from the system itself.
  if (predefinedType.isEmpty() || predefinedType.iEquals("NOTDEFINED")) {
    predefinedType = getDistributionSystemEnum(model, system).getTextValue();
  }
  // The entity is tested for null first, so that an unmapped system cannot match a schema lookup
  // that also gives null. Whatever is not mapped to a circuit is written as a distribution system.
  if (!entityType.getEntity() ||
      entityType.getEntity() != model->getEntityDefinition("IfcDistributionCircuit")) {
    return createIfcDistributionSystem(model, guid, getOwnerHistory(), name, VkString(), objectType, longName,
                                       predefinedType);
  }
  const VkDAIObjectId circuit = createIfcDistributionCircuit(model, guid, getOwnerHistory(), name, VkString(),
                                                             objectType, longName, predefinedType);
  VkString groupName;
  getParameterStringOrType(&system, L"IfcDistributionSystem", groupName);
  // A circuit that names no distribution system stands alone. A null instance is returned before
  // it could enter a group.
  if (groupName.isEmpty() || circuit.isNull()) return circuit;
  // The first circuit with this name creates the group, and later ones find it again, so circuits
  // of the same name end up together.
  CircuitGroup& group = groups[groupName];
  // Asked again with each further circuit until one gives a usable value. A text the schema does
  // not know leaves the type empty.
  if (group.predefinedType.isEmpty()) {
    VkString text;
    getParameterStringOrType(&system, L"IfcDistributionSystemPredefinedType", text);
    VkDAI::Enum value = createEnumValue(model, "IfcDistributionSystemEnum");
    // The schema's spelling of a literal matched without regard to case.
    if (!text.isEmpty() && value.setTextValueCaseInsensitive(VkAnsiString(text).view())) {
      group.predefinedType = value.getTextValue();
    }
  }
  // Reached on every path that opens a group, so no group stays without a circuit.
  group.circuits.insert(circuit);
  return circuit;
}

void exportCircuitGroups(VkDAI::Model* model, const std::map<VkString, CircuitGroup>& groups,
                         const VkDAIObjectId& facility) {
  for (const auto& [name, group] : groups) {
    // The GlobalId is derived from the project and the group's name, as the group has no element
    // of its own to take one from.
    const VkDAIObjectId system = createIfcDistributionSystem(
        model, resolveGuidSource(makeProjectScopedGuidSource("IfcDistributionSystem", VkAnsiString(name))),
        getOwnerHistory(), name, VkString(), VkString(), VkString(), group.predefinedType);
    if (system.isNull()) continue;
    if (!facility.isNull()) {
      createIfcRelServicesBuildings(model, generateGuid(), getOwnerHistory(), VkString(), VkString(), system,
                                    {facility});
    }
    createIfcRelAggregates(model, getNamedInstanceGuid("IfcRelAggregates", system), getOwnerHistory(),
                           VkString(), VkString(), system, toIdList(group.circuits));
  }
}

// The instance of the equipment the system starts from (the element its
// first base connector leads to); null when it has none or it was not
// exported.
VkDAIObjectId baseEquipmentInstance(const VkHvRbsSystem& system, const PortRegistry& ports) {
  const VkArray<VkHvConnectorId>& base = system.getBaseConnectorIdArray();
  const VkHvConnectorManagerPtr connectors = system.getConnectorMgr();
  if (base.isEmpty() || !connectors) return VkDAIObjectId();
  const int index = base[0].getIndex();
  // The index of the first base connector serves as a position in the manager's list, so it is
  // checked at both ends before use.
  if (index < 0 || static_cast<unsigned>(index) >= connectors->getConnectors().size()) return VkDAIObjectId();
  const VkArray<VkHvConnectorId>& joined =
      connectors->getConnectors()[static_cast<unsigned>(index)]->getRefs();
  // Only the first element joined to that connector is followed; a system whose base connector
  // leads nowhere has no base equipment.
  if (joined.isEmpty() || joined[0].getId().isNull()) return VkDAIObjectId();
  return ports.findInstanceIdForBimId(joined[0].getId());
}

}  // namespace

void exportMepSystems(VkDAI::Model* model, const SystemMemberMap& systems, const VkDAIObjectId& facility,
                      bool withConnectedMembers) {
  // Made once before the loop, so that all systems share one decision on the member type.
  GroupAssignment assignment(model);
  std::map<VkString, CircuitGroup> groups;
  const PortRegistry& ports = getPortRegistry();
  for (const auto& [systemId, recorded] : systems) {
    ProductCollector collector(true);
    const VkSmartPtr<VkHvRbsSystem> system = systemId.openAs<VkHvRbsSystem>();
    if (!system) continue;
    // A copy, because the recorded map is constant and the base equipment and connected members
    // are added to it. The additions may repeat recorded members, which distinct removes before
    // writing.
    VkArray<VkDAIObjectId> members = recorded;
    const VkDAIObjectId base = baseEquipmentInstance(*system, ports);
    if (!base.isNull()) members.append(base);
    if (withConnectedMembers) {
      for (const VkHvObjectId& memberId : getSystemMemberIds(system.get())) {
        const VkDAIObjectId member = ports.findInstanceIdForBimId(memberId);
        if (!member.isNull()) members.append(member);
      }
    }
    // Tested before the system is created: a system without exported members leaves no empty
    // relation behind, and a circuit without them does not join a group.
    if (members.isEmpty()) continue;
    const VkDAIObjectId instance = createSystemInstance(model, *system, groups);
    if (!instance.isNull()) {
      exportClassifications(model, *system, instance);
      collector.registerElementIfAny(system.get(), instance);
      // A circuit gets its own members and its own relation to the facility here, besides being
      // aggregated under its group later.
      assignment.write(instance, distinct(members), facility);
    }
    collector.close();
  }
  // Has to wait for the end of the loop, since any system may still add a circuit to a group.
  exportCircuitGroups(model, groups, facility);
}

void exportParameterSystems(VkDAI::Model* model, const std::set<VkHvObjectId>& cableCarriers,
                            const VkDAIObjectId& facility) {
  // Keyed by name, so carriers with the same system name share one system. The set holds each
  // instance once, which makes distinct unnecessary here.
  std::map<VkString, std::set<VkDAIObjectId>> named;
  const PortRegistry& ports = getPortRegistry();
  for (const VkHvObjectId& id : cableCarriers) {
    const VkDAIObjectId instance = ports.findInstanceIdForBimId(id);
    // A carrier that was not exported is dropped before its parameter is read, so a name used only
    // by such carriers creates no system.
    if (instance.isNull()) continue;
    const VkHvElementPtr element = id.openAs<VkHvElement>();
    VkString name;
    if (element) getParameterStringOrType(element.get(), L"IfcSystem", name);
    if (!name.isEmpty()) named[name].insert(instance);
  }
  GroupAssignment assignment(model);
  for (const auto& [name, instances] : named) {
    const VkDAI::CompressedGUID guid =
        resolveGuidSource(makeProjectScopedGuidSource("IfcSystem", VkAnsiString(name)));
    const VkDAIObjectId system =
        exportContext()->isBeforeIfc4()
            ? createIfcSystem(model, guid, getOwnerHistory(), name, VkString(), VkString())
            : createIfcDistributionSystem(model, guid, getOwnerHistory(), name, VkString(), VkString(),
                                          VkString(), "NOTDEFINED");
    if (!system.isNull()) assignment.write(system, toIdList(instances), facility);
  }
}

}  // namespace WQ_IFCEXPORT
