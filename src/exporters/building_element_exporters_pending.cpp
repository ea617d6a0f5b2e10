// The building element exporters still to be written: ceilings, host sweeps
// (gutters, fascias, slab edges), duct and pipe insulation, duct linings,
// element groups, zones and distribution elements. An element routed to one
// of them says so on its progress line and exports nothing.

#include "exporters/building_element_exporters.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

void exportCeiling(VkDAI::Model&, const VkHvCeiling&, const ElementGeometry&, ProductCollector&) {
  printNotExportedYet(L"ceilings");
}
void exportSweepHost(VkDAI::Model&, const VkHvSweepHost&, const ElementGeometry&, ProductCollector&) {
  printNotExportedYet(L"host sweeps");
}
bool exportInsulation(VkDAI::Model&, const VkHvElement&, const ElementGeometry&, ProductCollector&) {
  printNotExportedYet(L"insulations");
  return false;
}
bool exportDuctLining(VkDAI::Model&, const VkHvElement&, const ElementGeometry&, ProductCollector&) {
  printNotExportedYet(L"duct linings");
  return false;
}
void exportElementGroup(VkDAI::Model&, const VkHvElementGroup&, ProductCollector&) {
  printNotExportedYet(L"element groups");
}
void exportZone(VkDAI::Model&, const VkHvZoneElement&, ProductCollector&) {
  printNotExportedYet(L"zones");
}
bool exportDistributionElement(VkDAI::Model&, const VkHvElement&, const ElementGeometry&,
                               const EntityTypeInfo&, const VkAnsiString&, ProductCollector&) {
  printNotExportedYet(L"distribution elements");
  return false;
}

}  // namespace WQ_IFCEXPORT
