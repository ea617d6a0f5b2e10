// Pending: provided by subsystem 5 (geometry analysis and profiles); until
// then the database's default options (fine detail, no view).

#include "geometry/geometry_options.h"

namespace WQ_IFCEXPORT {

VkHvGeometryOptions makeGeometryOptions() {
  return {};
}

}  // namespace WQ_IFCEXPORT
