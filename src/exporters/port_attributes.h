#pragma once
// The placement and the attributes of a distribution port: where the port
// of a connector lies relative to its host, its name, description, flow
// direction, port type and system type, some of which the modeller may give
// per connector in a "PortDescription <n>" text of key=value entries
// ("Flow", "PortName", "SystemType", separated by commas).

#include "dai/vk_dai_enum.h"
#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_connector.h"
#include "kernel/vk_string.h"

namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

// The port's IfcLocalPlacement relative to the host's ObjectPlacement: at
// the connector's origin (in export units), Axis along the connector's Z
// (the way it faces) and RefDirection along its X, both turned half a
// turn about Y for a SINK port, so that a port's Axis points the way the
// medium flows. Null when the connector has no frame. VkError for a host
// that is no product.
VkDAIObjectId computePortPlacement(VkDAI::Model* model, const VkHvConnector& connector,
                                   const VkDAIObjectId& host, const VkDAI::Enum& flow);
// Sets the port's Description, its FlowDirection from a "Flow" entry of an
// electrical connector (spelled as the schema does; flow takes it too), its
// Name ("PortName", else makePortName) and, from IFC4 on, PredefinedType
// and SystemType ("SystemType" in any letter case, else the connector's
// classification).
void setPortAttributes(VkDAI::Model* model, const VkDAIObjectId& port, const VkHvConnectorPtr& connector,
                       const VkString& description, const VkHvObjectId& hostElementId, VkDAI::Enum& flow);
// The value of the entry of the key in the connector's port description:
// the text after "key=" of the first entry that starts with it (leading and
// trailing blanks of an entry aside), up to the next ","; empty when there is
// none. The description of ducts and pipes is "PortDescription <index + 1>",
// that of duct and pipe fittings "PortDescription <index>" (on the element,
// then its type); other elements have none. Read once per connector.
VkString getConnectorDescriptionValue(const VkHvConnectorPtr& connector, const VkString& key);
// "InPort_", "OutPort_" or "Port_" by the flow (SINK, SOURCE, other),
// then "<element id>_<connector index>".
VkString makePortName(const VkDAI::Enum& flow, const VkHvObjectId& hostElementId, int connectorIndex);
// IfcDistributionPortTypeEnum of a connector domain: DUCT, CABLE, PIPE,
// CABLECARRIER; NOTDEFINED for any other.
VkDAI::Enum getPortTypeEnum(VkDAI::Model* model, int domain);

}  // namespace WQ_IFCEXPORT
