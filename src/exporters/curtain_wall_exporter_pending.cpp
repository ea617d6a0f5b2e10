// Pending: the curtain-wall exporter of subsystem 8 (building element
// exporters); until then a host with a curtain grid exports nothing, rather
// than being written as a plain wall or roof without its panels.

#include "exporters/curtain_wall_exporter.h"

#include "hv/vk_hv_host_obj.h"

namespace WQ_IFCEXPORT {

bool hasCurtainGrid(const VkHvElement& element) {
  return element.isKindOf(VkHvHostObj::desc()) &&
         !static_cast<const VkHvHostObj&>(element).getHostObjMiscData()->getCGDrivers().empty();
}

void exportCurtainWall(VkDAI::Model&, const VkHvElement&, const ElementGeometry&, ProductCollector&) {}

}  // namespace WQ_IFCEXPORT
