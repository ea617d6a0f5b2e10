#pragma once
// The connector phase: the MEP connectors queued while the elements were
// exported become IfcDistributionPorts. A joint between connectors of two
// exported elements gives one port on each, joined by one
// IfcRelConnectsPorts; a connector joined to nothing exported gives a port
// of its own; an electrical connector that leads into a wire is followed
// through it, so that the elements at the wire's ends are joined and the
// wire gets no port. Each port is tied to its host (IFC2X3: one
// IfcRelConnectsPortToElement per port; later schemas: one IfcRelNests
// "NestedPorts" per host holding all of its ports), and each port and its
// host join the members of the connector's MEP system.

#include "dai/vk_dai_enum.h"
#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_connector.h"

namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

// Phase 6. An error while one connector is handled drops that connector
// only; an error of the nesting ends the phase (its bookkeeping is export-
// wide state, so the reset empties it whatever happened).
void exportConnectorPorts(VkDAI::Model& model);
// One connector: its ports and relations. substitute, when given, stands
// for the connector's side of a joint (the wire's far end stands for the
// connector that led into the wire).
void exportDistributionPort(VkDAI::Model& model, const VkHvConnectorPtr& connector,
                            const VkHvConnectorPtr& substitute);
// The flow direction of a connector's port: SINK for a connector the medium
// flows in through, SOURCE for one it flows out through, SOURCEANDSINK for
// a bidirectional one and one without a direction.
VkDAI::Enum portFlowDirection(VkDAI::Model& model, const VkHvConnector& connector);

}  // namespace WQ_IFCEXPORT
