#include "geometry/tolerant_point_map.h"

#include <cmath>

namespace WQ_IFCEXPORT {

bool arePointsWithinMergeTolerance(const VkGePoint3d& a, const VkGePoint3d& b) {
  return std::fabs(a.x - b.x) <= kVertexMergeTolerance && std::fabs(a.y - b.y) <= kVertexMergeTolerance &&
         std::fabs(a.z - b.z) <= kVertexMergeTolerance;
}

std::int64_t toleranceCellOf(double coordinate) {
  // Far inside the range of the integer, far outside any building.
  constexpr double kOutermost = 1e15;
  const double cell = std::floor(coordinate / kVertexMergeTolerance);
  if (!(cell > -kOutermost)) return static_cast<std::int64_t>(-kOutermost);
  if (cell > kOutermost) return static_cast<std::int64_t>(kOutermost);
  return static_cast<std::int64_t>(cell);
}

}  // namespace WQ_IFCEXPORT
