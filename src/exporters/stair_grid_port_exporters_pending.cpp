// Pending: provided by subsystem 9 (stairs, ramps, railings, grids, ports and
// annotations); they export nothing until then.

#include "exporters/stair_grid_port_exporters.h"

namespace WQ_IFCEXPORT {

void exportRamp(VkDAI::Model&, const VkHvElement&, const ElementGeometry&, ProductCollector&) {}
void exportStair(VkDAI::Model&, const VkHvElement&, const ElementGeometry&, ProductCollector&) {}
void exportAnnotationCurve(VkDAI::Model&, const VkHvCurveElem&, const ElementGeometry&, ProductCollector&) {}
void exportFilledRegion(VkDAI::Model&, const VkHvFilledRegion&, const ElementGeometry&, ProductCollector&) {}
void exportTextNote(VkDAI::Model&, const VkHvTextNote&, ProductCollector&) {}
void exportGridGroups(VkDAI::Model&, VkHvDatabase&) {}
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
