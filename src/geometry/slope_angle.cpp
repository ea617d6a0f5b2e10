#include "geometry/slope_angle.h"

#include <cmath>
#include <numbers>

#include "hv/vk_hv_type_id.h"
#include "ifc/unit_registry.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

double clampedAsin(double x) {
  if (x >= 1.0 && x - 1.0 <= 1e-10) return std::numbers::pi / 2.0;
  if (x <= -1.0 && -x - 1.0 <= 1e-10) return -std::numbers::pi / 2.0;
  return std::asin(x);
}

double slopeAngleFromDirection(const VkGeVector3d& direction, int loopKind) {
  // Kind 2 measures from the other axis: its slope is the complement of the
  // angle whose sine is |z|, not the angle whose sine is 1 - |z|.
  const double rise = clampedAsin(std::fabs(direction.z));
  const double angle = loopKind == 2 ? std::numbers::pi / 2.0 - rise : rise;
  return getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kAngle, angle);
}

}  // namespace WQ_IFCEXPORT
