#pragma once
// The level-of-detail settings of the run's geometry requests.

#include "hv/vk_hv_geometry_options.h"

namespace WQ_IFCEXPORT {

// Fresh options at the detail level of the run's export view (fine, 3,
// without one); nothing else set.
VkHvGeometryOptions makeGeometryOptions();

// The deflection of face-mesh requests from option LevelOfDetail: 1 gives
// 0.1, 2 gives 0.2, 3 gives 0.3, anything else 0.4.
double getFaceMeshLevelOfDetail();

}  // namespace WQ_IFCEXPORT
