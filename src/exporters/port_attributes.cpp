/*
 * Places a distribution port relative to its host and fills in its attributes from the connector
 * and from a key=value text kept on the connector's owner. The flow direction ties the parts
 * together: it decides which way the port faces and which prefix its default name gets, and
 * setPortAttributes may replace the caller's value before it builds that name. Lookups in the text
 * go through getConnectorDescriptionValue, which keeps the text per connector in the port
 * registry, so that several keys cost one parameter read.
 */
#include "exporters/port_attributes.h"

#include "exporters/system_classification.h"
#include "hv/vk_hv_built_in_category.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_mep.h"
#include "ifc/creators_geometry.h"
#include "ifc/entity_factory.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/parameter_getters.h"
#include "ifc/snapped_geometry.h"
#include "ifc/unit_registry.h"
#include "placement/placement_matrices.h"
#include "run/connector_registries.h"
#include "run/export_context.h"

namespace WQ_IFCEXPORT {

namespace {
namespace Domain = VkHv::ConnectorDomain;

bool isSink(const VkDAI::Enum& flow) {
  return flow.getTextValue().iEquals("SINK");
}

// The number of the connector's "PortDescription <n>": index + 1 on ducts
// and pipes, the index on duct and pipe fittings; -1 for other elements.
int descriptionNumber(const VkHvElement& element, int index) {
  // Both class tests compare the exact class, so an instance of a derived class ends at -1.
  // Connector 0 of a duct reads "PortDescription 1", while connector 0 of a duct fitting reads
  // "PortDescription 0".
  if (element.isA() == VkHvRbsPipeCurve::desc() || element.isA() == VkHvRbsDuctCurve::desc())
    return index + 1;
  const VkHvHandle category = element.getHeaderCategoryId().getHandle();
  if (element.isA() == VkHvFamilyInstance::desc() &&
      (category == VkHv::BuiltInCategory::kDuctFitting || category == VkHv::BuiltInCategory::kPipeFitting))
    return index;
  return -1;
}

VkString readConnectorDescription(const VkHvConnector& connector) {
  const VkRxObjectPtr owner = connector.getOwner();
  if (!owner) return VkString();
  const VkHvElementPtr element(owner.get());
  const int number = descriptionNumber(*element, connector.getIndex());
  VkString text;
  // Zero is a valid number for a fitting, so only the negative marker skips the lookup and leaves
  // the text empty.
  if (number >= 0)
    static_cast<void>(
        getParameterStringOrType(element.get(), VkString::formatted(L"PortDescription %d", number), text));
  return text;
}

}  // namespace

VkDAIObjectId computePortPlacement(VkDAI::Model* model, const VkHvConnector& connector,
                                   const VkDAIObjectId& host, const VkDAI::Enum& flow) {
  const VkDAIObjectId hostPlacement = getObjectPlacement(host);
  const VkGeMatrix3d hostMatrix = getPlacementMatrixInModelUnits(hostPlacement);
  VkGeMatrix3d frame;
  if (connector.getCoordinateSystem(frame) != eOk) return VkDAIObjectId();
  if (isSink(flow)) {
    VkGePoint3d origin;
    VkGeVector3d x, y, z;
    frame.getCoordSystem(origin, x, y, z);
    // Negating X and Z together keeps the frame right-handed, where flipping Z alone would mirror
    // it. A connector with Z (0,0,1) and X (1,0,0) gives a port with Z (0,0,-1) and X (-1,0,0).
    frame.setCoordSystem(origin, -x, y, -z);
  }
  // Expresses the connector's frame in the host's coordinates, still in model units. Only the
  // origin is scaled to export units below, since the axes are plain directions.
  const VkGeMatrix3d relative = hostMatrix.inverse() * frame;
  VkGePoint3d origin = relative.getCsOrigin();
  getUnitRegistry().scalePoint(VkHvSpecTypeId::kLength, origin.x, origin.y, origin.z);
  const VkGeVector3d axis = relative.getCsZAxis(), refDirection = relative.getCsXAxis();
  return createIfcLocalPlacement(model, hostPlacement,
                                 createPlacement3D(model, &origin, &axis, &refDirection));
}

void setPortAttributes(VkDAI::Model* model, const VkDAIObjectId& port, const VkHvConnectorPtr& connector,
                       const VkString& description, const VkHvObjectId& hostElementId, VkDAI::Enum& flow) {
  VkIfcInstancePtr instance = openInstance(port);
  static_cast<void>(instance->putAttr(VkIfc::kDescription, description));
  if (connector->getDomain() == Domain::kElectrical) {
    // Parsed into a separate enum, so that an entry the schema does not know leaves both the
    // caller's flow and the port's FlowDirection as they were.
    VkDAI::Enum given = createEnumValue(model, "IfcFlowDirectionEnum");
    if (given.setTextValue(VkAnsiString(getConnectorDescriptionValue(connector, L"Flow")).view())) {
      flow = given;
      static_cast<void>(instance->putAttr(VkIfc::kFlowDirection, flow));
    }
  }
  VkString name = getConnectorDescriptionValue(connector, L"PortName");
  // Must follow the flow step above: an electrical port whose entry says SOURCE is named
  // "OutPort_..." even if the caller passed SINK.
  if (name.isEmpty()) name = makePortName(flow, hostElementId, connector->getIndex());
  static_cast<void>(instance->putAttr(VkIfc::kName, name));
  // IFC4 and IFC4X3 both type their ports.
  if (exportContext()->isBeforeIfc4()) return;
  static_cast<void>(
      instance->putAttr(VkIfc::kPredefinedType, getPortTypeEnum(model, connector->getDomain())));
  VkDAI::Enum systemType = createEnumValue(model, "IfcDistributionSystemEnum");
  const VkString given = getConnectorDescriptionValue(connector, L"SystemType");
  if (given.isEmpty() || !systemType.setTextValueCaseInsensitive(VkAnsiString(given).view()))
    systemType = getPortSystemEnum(model, *connector);
  static_cast<void>(instance->putAttr(VkIfc::kSystemType, systemType));
}

VkString getConnectorDescriptionValue(const VkHvConnectorPtr& connector, const VkString& key) {
  if (key.isEmpty() || !connector) return VkString();
  PortRegistry& ports = getPortRegistry();
  const VkString* cached = ports.findConnectorDescription(*connector);
  VkString text;
  if (cached) {
    text = *cached;
  } else {
    text = readConnectorDescription(*connector);
    // An empty text is stored as well, so a connector without a description is not read again for
    // the next key.
    ports.setConnectorDescription(connector, text);
  }
  const VkString prefix = key + L"=";
  // With "Flow=SINK, PortName=A1" and the key PortName, the first entry ends at the comma at 9 and
  // does not match; the second starts at 10, is trimmed and yields "A1". The last entry has no
  // comma, so end becomes the length and start passes it, which ends the loop.
  for (int start = 0; start <= static_cast<int>(text.length());) {
    int end = text.find(L',', static_cast<std::size_t>(start));
    if (end == VkString::kNotFound) end = static_cast<int>(text.length());
    VkString entry = text.mid(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    entry.trim();
    if (entry.startsWith(prefix.view())) return entry.mid(prefix.length());
    start = end + 1;
  }
  return VkString();
}

VkString makePortName(const VkDAI::Enum& flow, const VkHvObjectId& hostElementId, int connectorIndex) {
  const VkAnsiString direction = flow.getTextValue();
  const wchar_t* prefix = direction.iEquals("SINK")     ? L"InPort_"
                          : direction.iEquals("SOURCE") ? L"OutPort_"
                                                        : L"Port_";
  // Element 4711 with connector 2 and a SINK flow gives "InPort_4711_2".
  return VkString(prefix) +
         VkString::formatted(L"%lld_%d", static_cast<long long>(hostElementId.getHandle()), connectorIndex);
}

VkDAI::Enum getPortTypeEnum(VkDAI::Model* model, int domain) {
  VkDAI::Enum type = createEnumValue(model, "IfcDistributionPortTypeEnum");
  const char* literal = domain == Domain::kHvac               ? "DUCT"
                        : domain == Domain::kElectrical       ? "CABLE"
                        : domain == Domain::kPiping           ? "PIPE"
                        : domain == Domain::kCableTrayConduit ? "CABLECARRIER"
                                                              : "NOTDEFINED";
  static_cast<void>(type.setTextValue(literal));
  return type;
}

}  // namespace WQ_IFCEXPORT
