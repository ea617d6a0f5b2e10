// The exporters of stairs, ramps and ports still to be written. An element
// routed to the stair or ramp exporter says so on its progress line and
// exports nothing; the port phase writes nothing; no element is yet told a
// stair or a ramp, whose types stay "NOTDEFINED".

#include "exporters/stair_grid_port_exporters.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

void exportRamp(VkDAI::Model&, const VkHvElement&, const ElementGeometry&, ProductCollector&) {
  printNotExportedYet(L"ramps");
}
void exportStair(VkDAI::Model&, const VkHvElement&, const ElementGeometry&, ProductCollector&) {
  printNotExportedYet(L"stairs");
}
void exportConnectorPorts(VkDAI::Model&) {}
void registerElementConnectors(PortRegistry&, const VkHvElement&, const VkDAIObjectId&) {}
bool isRamp(const VkHvElement&) {
  return false;
}
bool isStair(const VkHvElement&) {
  return false;
}
VkAnsiString stairTypeFromShape(const VkAnsiString&) {
  return "NOTDEFINED";
}
VkAnsiString rampTypeFromShape(const VkAnsiString&) {
  return "NOTDEFINED";
}

}  // namespace WQ_IFCEXPORT
