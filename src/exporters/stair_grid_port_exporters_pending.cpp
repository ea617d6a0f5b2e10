// The exporters of grids and annotations still to be written. An element
// routed to the annotation exporters says so on its progress line and
// exports nothing; the grid phase writes nothing.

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

}  // namespace WQ_IFCEXPORT
