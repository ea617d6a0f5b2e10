/*
 * Converts one length by passing it through the run's unit registry as a length.
 */
#include "geometry/export_length.h"

#include "hv/vk_hv_type_id.h"
#include "ifc/unit_registry.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

double toExportLength(double length) {
  return getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kLength, length);
}

}  // namespace WQ_IFCEXPORT
