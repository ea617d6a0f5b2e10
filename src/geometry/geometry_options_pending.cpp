// Provided by the geometry analysis (subsystem 5); until then the database's
// default options (fine detail, no view).

#include "geometry/geometry_options.h"

namespace WQ_IFCEXPORT {

VkHvGeometryOptions makeGeometryOptions() {
  return {};
}

}  // namespace WQ_IFCEXPORT
