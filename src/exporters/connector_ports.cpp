#include "exporters/connector_ports.h"

#include <map>
#include <unordered_set>

#include "exporters/element_connectors.h"
#include "exporters/port_attributes.h"
#include "hv/vk_hv_mep.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_relationships.h"
#include "ifc/entity_factory.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "kernel/vk_error.h"
#include "run/connector_registries.h"
#include "run/fatal_errors.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {
namespace Type = VkHv::ConnectorType;
namespace Domain = VkHv::ConnectorDomain;
namespace Flow = VkHv::FlowDirection;

// One connector of one element.
struct ConnectorKey {
  VkHvHandle element;
  int index;
  friend auto operator<=>(const ConnectorKey&, const ConnectorKey&) = default;
};

ConnectorKey keyOf(const VkHvConnector& connector) {
  return {connector.getOwnerId().getHandle(), connector.getIndex()};
}

// A joint: the unordered pair of its two connectors, the lesser first, so
// that a joint met from either side, in any order, is one joint.
struct JointKey {
  ConnectorKey first, second;
  JointKey(const ConnectorKey& a, const ConnectorKey& b) : first(a < b ? a : b), second(a < b ? b : a) {}
  friend bool operator==(const JointKey&, const JointKey&) = default;
};
struct JointKeyHash {
  std::size_t operator()(const JointKey& key) const noexcept {
    std::size_t h = std::hash<VkHvHandle>()(key.first.element);
    for (const std::size_t part :
         {std::hash<int>()(key.first.index), std::hash<VkHvHandle>()(key.second.element),
          std::hash<int>()(key.second.index)})
      h = h * 1000003u ^ part;
    return h;
  }
};

// What one connector phase keeps while it runs: the joints made, the wires
// followed and the ports of each host. Export-wide state, so that a phase
// ended by an error leaves nothing behind for the next run.
struct PortBookkeeping {
  std::unordered_set<JointKey, JointKeyHash> joints;
  std::unordered_set<VkHvHandle> visitedWires;
  // Host instance to its ports, in the order they were made.
  std::map<VkDAIObjectId, VkArray<VkDAIObjectId>> nestedPorts;
};

PortBookkeeping& bookkeeping() {
  return exportStateItem<PortBookkeeping>();
}

// Connectors of these types are exported: ends, taps and the connectors of
// equipment; references and a system's own connectors are not.
bool isExportedType(int type) {
  return type == Type::kEnd || type == Type::kCurve || type == Type::kPhysical;
}

// The connector's element; null when it has none, VkError_NotThatKindOfClass
// when it is no element.
VkHvElementPtr ownerOf(const VkHvConnector& connector) {
  const VkRxObjectPtr owner = connector.getOwner();
  return owner ? VkHvElementPtr(owner.get()) : VkHvElementPtr();
}

// The order of the sides of a joint: the InPort is the side the medium
// flows in through.
int flowRank(const VkDAI::Enum& flow) {
  const VkAnsiString text = flow.getTextValue();
  return text == "SINK" ? 0 : text == "SOURCEANDSINK" ? 1 : 2;
}

VkString relationName(const VkHvElement& host, const VkDAI::CompressedGUID& guid) {
  return VkString::formatted(L"%lld|", static_cast<long long>(host.objectId().getHandle())) +
         VkString(guid.toString());
}

// Ties the port to its host: its own IfcRelConnectsPortToElement before
// IFC4, the host's nesting later.
void tiePort(VkDAI::Model& model, const VkDAIObjectId& port, const VkDAIObjectId& host,
             const VkHvElement& hostElement, const GuidSource& relation) {
  if (!exportContext()->isBeforeIfc4()) {
    bookkeeping().nestedPorts[host].append(port);
    return;
  }
  const VkDAI::CompressedGUID guid = resolveGuidSource(relation);
  createIfcRelConnectsPortToElement(&model, guid, getOwnerHistory(), relationName(hostElement, guid), L"Flow",
                                    port, host);
}

// A port of the connector on the host, placed, named and typed.
VkDAIObjectId createPort(VkDAI::Model& model, const VkHvConnectorPtr& connector, const VkDAIObjectId& host,
                         const VkHvElement& hostElement, VkDAI::Enum flow, const GuidSource& source) {
  const VkDAIObjectId placement = computePortPlacement(&model, *connector, host, flow);
  const VkDAIObjectId port = createIfcDistributionPort(&model, nullptr, resolveGuidSource(source),
                                                       getOwnerHistory(), placement, VkDAIObjectId(), flow);
  setPortAttributes(&model, port, connector, L"Flow", hostElement.objectId(), flow);
  return port;
}

bool belongsToSystem(const VkHvConnector& connector) {
  VkHvObjectId system;
  return connector.getMEPSystem(system) == eOk;
}

// Records the instances as members of the connector's MEP system, when it
// belongs to one.
void addSystemMembers(const VkHvConnector& connector, std::initializer_list<VkDAIObjectId> members) {
  VkHvObjectId system;
  if (connector.getMEPSystem(system) != eOk) return;
  ConnectionRegistry& connections = getConnectionRegistry();
  if (connector.getDomain() == Domain::kElectrical) {
    connections.registerElectricalSystem(system);
    for (const VkDAIObjectId& member : members) connections.addElectricalSystemMember(system, member);
  } else {
    for (const VkDAIObjectId& member : members) connections.addSystemMember(system, member);
  }
}

// The instance recorded for the element when it is of a kind that can hold
// ports (IFC4: any object definition; else an element); null otherwise.
VkDAIObjectId portHostOf(const VkHvElement& element) {
  const VkDAIObjectId host = getPortRegistry().findInstanceIdForBimId(element.objectId());
  const VkIfc::EntityId kind = exportContext()->isIfc4() ? VkIfc::kIfcObjectDefinition : VkIfc::kIfcElement;
  return isInstanceKindOf(host, kind) ? host : VkDAIObjectId();
}

// The connector's own port, for a connector joined to nothing exported.
void exportOwnPort(VkDAI::Model& model, const VkHvConnectorPtr& connector) {
  const VkHvElementPtr element = ownerOf(*connector);
  if (!element) return;
  const VkDAIObjectId host = getPortRegistry().findInstanceIdForBimId(element->objectId());
  // A port without a host would be an orphan.
  if (host.isNull()) return;
  const VkAnsiString index = VkAnsiString::formatted("%d", connector->getIndex());
  const VkDAIObjectId port =
      createPort(model, connector, host, *element, portFlowDirection(model, *connector),
                 makeSubElementGuidSource(element.get(), "IfcDistributionPort Connector: " + index));
  // The relation's source needs the port; it is made only when it is written.
  tiePort(model, port, host, *element,
          makeInstanceScopedGuidSource("IfcRelConnectsPortToElement", index, port));
  addSystemMembers(*connector, {host, port});
}

// Follows an electrical connection into the wire: the connectors at the
// wire's ends stand for the connector that led into it, so the elements at
// the two ends are joined directly. Each wire is followed once.
void followWire(VkDAI::Model& model, const VkHvConnectorPtr& into, const VkHvRbsWireCurve& wire) {
  if (!bookkeeping().visitedWires.insert(wire.objectId().getHandle()).second) return;
  if (!wire.getMEPSystemId().isNull())
    getConnectionRegistry().registerElectricalSystem(wire.getMEPSystemId());
  for (const VkHvConnectorPtr& end : getElementConnectors(wire)) exportDistributionPort(model, end, into);
}

// Joins two connectors of two exported elements with a port on each; true
// when the joint is written (now or before) or led through a wire, false
// when a side has no instance that can hold a port.
bool connectPorts(VkDAI::Model& model, const VkHvConnectorPtr& a, const VkHvConnectorPtr& b,
                  bool electrical) {
  const VkHvElementPtr elementA = ownerOf(*a), elementB = ownerOf(*b);
  if (!elementA || !elementB) return false;
  if (electrical) {
    if (elementA->objectId() == elementB->objectId()) return true;
    if (elementB->isA() == VkHvRbsWireCurve::desc()) {
      followWire(model, a, static_cast<const VkHvRbsWireCurve&>(*elementB));
      return true;
    }
  }
  const JointKey joint(keyOf(*a), keyOf(*b));
  PortBookkeeping& books = bookkeeping();
  if (books.joints.contains(joint)) return true;
  const VkDAIObjectId hostA = portHostOf(*elementA), hostB = portHostOf(*elementB);
  if (hostA.isNull() || hostB.isNull()) return false;

  // Each side's port flows as its own connector does; the InPort is the
  // side the medium comes in through, a tie going to the lesser connector.
  const VkDAI::Enum flowA = portFlowDirection(model, *a), flowB = portFlowDirection(model, *b);
  const bool aIsIn =
      flowRank(flowA) != flowRank(flowB) ? flowRank(flowA) < flowRank(flowB) : keyOf(*a) < keyOf(*b);
  const VkHvConnectorPtr& in = aIsIn ? a : b;
  const VkHvConnectorPtr& out = aIsIn ? b : a;
  const VkHvElement& inElement = aIsIn ? *elementA : *elementB;
  const VkHvElement& outElement = aIsIn ? *elementB : *elementA;
  const VkDAIObjectId& inHost = aIsIn ? hostA : hostB;
  const VkDAIObjectId& outHost = aIsIn ? hostB : hostA;
  // Both connector indices name a joint: one connector may join two of
  // another element's connectors.
  const VkAnsiString indices = VkAnsiString::formatted("%d-%d", in->getIndex(), out->getIndex());

  const VkDAIObjectId inPort =
      createPort(model, in, inHost, inElement, aIsIn ? flowA : flowB,
                 makeTwoElementGuidSource("InPort" + indices, &inElement, &outElement));
  tiePort(model, inPort, inHost, inElement,
          makeTwoElementGuidSource("InPortRelConnects" + indices, &inElement, &outElement));
  const VkDAIObjectId outPort =
      createPort(model, out, outHost, outElement, aIsIn ? flowB : flowA,
                 makeTwoElementGuidSource("OutPort" + indices, &outElement, &inElement));
  tiePort(model, outPort, outHost, outElement,
          makeTwoElementGuidSource("OutPortRelConnects" + indices, &outElement, &inElement));
  const VkDAI::CompressedGUID guid =
      resolveGuidSource(makeTwoInstanceGuidSource("IfcRelConnectsPorts", inPort, outPort));
  createIfcRelConnectsPorts(&model, guid, getOwnerHistory(),
                            VkString(getGlobalIdString(inPort) + "|" + getGlobalIdString(outPort)), L"Flow",
                            inPort, outPort, VkDAIObjectId());
  books.joints.insert(joint);
  addSystemMembers(belongsToSystem(*in) ? *in : *out, {inHost, outHost, inPort, outPort});
  return true;
}

// Writes the joints of a connected connector. False when it joined nothing
// though it was joined to another element: it then gets a port of its own.
bool joinPartners(VkDAI::Model& model, const VkHvConnector& connector, const VkHvConnectorPtr& own) {
  const VkHvElementPtr element = ownerOf(connector);
  if (!element) return true;
  bool partnered = false, joined = false;
  for (const VkHvConnectorId& ref : connector.getRefs()) {
    if (ref.isNull() || ref.getId() == element->objectId()) continue;
    const VkRxObjectPtr other = ref.getId().openObject();
    const VkSmartPtr<VkHvElement> otherElement = VkHvElement::cast(other.get());
    if (!otherElement) continue;
    partnered = true;
    // The partner is the connector the reference names, whatever this
    // connector's own index.
    const VkHvConnectorPtr partner = findElementConnector(*otherElement, ref.getIndex());
    if (!partner || !isExportedType(ref.getConnectorType())) continue;
    joined = connectPorts(model, own, partner, connector.getDomain() == Domain::kElectrical) || joined;
  }
  return joined || !partnered;
}

void exportPortNesting(VkDAI::Model& model) {
  for (const auto& [host, ports] : bookkeeping().nestedPorts) {
    createIfcRelNests(&model, getNamedInstanceGuid("IfcRelNests", host), getOwnerHistory(), L"NestedPorts",
                      L"Flow", host, ports);
  }
}

}  // namespace

VkDAI::Enum portFlowDirection(VkDAI::Model& model, const VkHvConnector& connector) {
  int direction = Flow::kBidirectional;
  if (connector.getDirection(direction) != eOk) direction = Flow::kBidirectional;
  VkDAI::Enum flow = createEnumValue(&model, "IfcFlowDirectionEnum");
  static_cast<void>(flow.setTextValue(direction == Flow::kBidirectional ? "SOURCEANDSINK"
                                      : direction == Flow::kIn          ? "SINK"
                                                                        : "SOURCE"));
  return flow;
}

void exportDistributionPort(VkDAI::Model& model, const VkHvConnectorPtr& connector,
                            const VkHvConnectorPtr& substitute) {
  if (!isExportedType(connector->getConnectorType())) return;
  const VkHvConnectorPtr& own = substitute ? substitute : connector;
  if (connector->isConnected() && joinPartners(model, *connector, own)) return;
  exportOwnPort(model, connector);
}

void exportConnectorPorts(VkDAI::Model& model) {
  for (const VkArray<VkHvConnectorPtr>& connectors : getPortRegistry().pendingConnectors()) {
    for (const VkHvConnectorPtr& connector : connectors) {
      try {
        exportDistributionPort(model, connector, VkHvConnectorPtr());
      } catch (const VkError& e) {
        passOnOutOfMemory(e);
        // One connector that fails leaves the others; what it made stays.
      }
    }
  }
  exportPortNesting(model);
  bookkeeping() = PortBookkeeping();
}

}  // namespace WQ_IFCEXPORT
