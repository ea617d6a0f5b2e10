#include "geometry/tolerant_point_map.h"

#include <cmath>

namespace WQ_IFCEXPORT {

std::int64_t toleranceCellOf(double coordinate) {
  // Far inside the range of the integer, far outside any building.
  constexpr double kOutermost = 1e15;
  const double cell = std::floor(coordinate / kVertexMergeTolerance);
  if (!(cell > -kOutermost)) return static_cast<std::int64_t>(-kOutermost);
  if (cell > kOutermost) return static_cast<std::int64_t>(kOutermost);
  return static_cast<std::int64_t>(cell);
}

}  // namespace WQ_IFCEXPORT
