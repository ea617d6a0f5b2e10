// The exporters of stairs, ramps, grids and annotations still to be
// written. An element routed to the stair, ramp or annotation exporter says
// so on its progress line and exports nothing; the grid phase writes
// nothing; no element is yet told a stair or a ramp, whose types stay
// "NOTDEFINED".

#include "exporters/stair_grid_port_exporters.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

void exportRamp(VkDAI::Model&, const VkHvElement&, const ElementGeometry&, ProductCollector&) {
  printNotExportedYet(L"ramps");
}
void exportStair(VkDAI::Model&, const VkHvElement&, const ElementGeometry&, ProductCollector&) {
  printNotExportedYet(L"stairs");
}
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
