#pragma once
// The geometry options of the run for elements without a view: the detail
// level of the export view, the fine level without one.

#include "hv/vk_hv_geometry_options.h"

namespace WQ_IFCEXPORT {

VkHvGeometryOptions makeGeometryOptions();

}  // namespace WQ_IFCEXPORT
