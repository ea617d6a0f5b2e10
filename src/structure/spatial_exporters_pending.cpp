// Provided by the project structure (subsystem 3); they do nothing until then.

#include "structure/spatial_exporters.h"

namespace WQ_IFCEXPORT {

void getOrCreateSite(VkHvDatabase&, VkDAI::Model&, ProductCollector&) {}
void exportSiteSurface(VkDAI::Model&, const VkHvSiteSurface&, const ElementGeometry&, ProductCollector&) {}
void exportSpace(VkDAI::Model&, const VkHvRoomElem&, const ElementGeometry&, ProductCollector&) {}
void exportAreaScheme(VkDAI::Model&, const VkHvAreaMeasureElem&, ProductCollector&) {}

}  // namespace WQ_IFCEXPORT
