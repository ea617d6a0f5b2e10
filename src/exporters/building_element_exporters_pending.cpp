// Pending: provided by subsystem 8 (building element exporters); they export
// nothing until then.

#include "exporters/building_element_exporters.h"

namespace WQ_IFCEXPORT {

void exportCeiling(VkDAI::Model&, const VkHvCeiling&, const ElementGeometry&, ProductCollector&) {}
void exportSweepHost(VkDAI::Model&, const VkHvSweepHost&, const ElementGeometry&, ProductCollector&) {}
bool exportInsulation(VkDAI::Model&, const VkHvElement&, const ElementGeometry&, ProductCollector&) {
  return false;
}
bool exportDuctLining(VkDAI::Model&, const VkHvElement&, const ElementGeometry&, ProductCollector&) {
  return false;
}
void exportElementGroup(VkDAI::Model&, const VkHvElementGroup&, ProductCollector&) {}
void exportZone(VkDAI::Model&, const VkHvZoneElement&, ProductCollector&) {}
bool exportDistributionElement(VkDAI::Model&, const VkHvElement&, const ElementGeometry&,
                               const EntityTypeInfo&, const VkAnsiString&, ProductCollector&) {
  return false;
}

}  // namespace WQ_IFCEXPORT
