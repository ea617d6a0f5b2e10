// The building element exporters still to be written: host sweeps
// (gutters, fascias, slab edges), element groups and distribution elements. An element routed to one
// of them says so on its progress line and exports nothing.

#include "exporters/building_element_exporters.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

void exportSweepHost(VkDAI::Model&, const VkHvSweepHost&, const ElementGeometry&, ProductCollector&) {
  printNotExportedYet(L"host sweeps");
}
void exportElementGroup(VkDAI::Model&, const VkHvElementGroup&, ProductCollector&) {
  printNotExportedYet(L"element groups");
}
bool exportDistributionElement(VkDAI::Model&, const VkHvElement&, const ElementGeometry&,
                               const EntityTypeInfo&, const VkAnsiString&, ProductCollector&) {
  printNotExportedYet(L"distribution elements");
  return false;
}

}  // namespace WQ_IFCEXPORT
