// The exporters of grids, ports and annotations still to be written. An
// element routed to the annotation exporters says so on its progress line
// and exports nothing; the grid and port phases write nothing.

#include "exporters/stair_grid_port_exporters.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

void exportAnnotationCurve(VkDAI::Model&, const VkHvCurveElem&, const ElementGeometry&, ProductCollector&) {
  printNotExportedYet(L"annotation curves");
}
void exportFilledRegion(VkDAI::Model&, const VkHvFilledRegion&, const ElementGeometry&, ProductCollector&) {
  printNotExportedYet(L"filled regions");
}
void exportTextNote(VkDAI::Model&, const VkHvTextNote&, ProductCollector&) {
  printNotExportedYet(L"text notes");
}
void exportGridGroups(VkDAI::Model&, VkHvDatabase&) {}
void exportConnectorPorts(VkDAI::Model&) {}
void registerElementConnectors(PortRegistry&, const VkHvElement&, const VkDAIObjectId&) {}

}  // namespace WQ_IFCEXPORT
