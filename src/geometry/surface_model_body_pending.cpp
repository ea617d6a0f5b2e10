// Pending: provided by subsystem 5 (geometry analysis and profiles, the
// surface-model body); until then no surface-model body is built.
#include "geometry/surface_model_body.h"

namespace WQ_IFCEXPORT {

bool buildSurfaceModelBody(VkDAI::Model*, const VkHvElement*, const PlacedNode&, bool, VkDAIObjectId&) {
  return false;
}

}  // namespace WQ_IFCEXPORT
