// The building element exporters still to be written: ceilings, duct and
// pipe insulation, duct linings and zones. An element routed to one
// of them says so on its progress line and exports nothing.

#include "exporters/building_element_exporters.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

void exportCeiling(VkDAI::Model&, const VkHvCeiling&, const ElementGeometry&, ProductCollector&) {
  printNotExportedYet(L"ceilings");
}
bool exportInsulation(VkDAI::Model&, const VkHvElement&, const ElementGeometry&, ProductCollector&) {
  printNotExportedYet(L"insulations");
  return false;
}
bool exportDuctLining(VkDAI::Model&, const VkHvElement&, const ElementGeometry&, ProductCollector&) {
  printNotExportedYet(L"duct linings");
  return false;
}
void exportZone(VkDAI::Model&, const VkHvZoneElement&, ProductCollector&) {
  printNotExportedYet(L"zones");
}

}  // namespace WQ_IFCEXPORT
