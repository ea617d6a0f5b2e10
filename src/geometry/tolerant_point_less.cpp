/*
 * Orders points by X, then Y, then Z, passing over an axis whose difference lies within the merge
 * tolerance.
 */
#include "geometry/tolerant_point_less.h"

#include <initializer_list>

namespace WQ_IFCEXPORT {

bool TolerantPointLess::operator()(const VkGePoint3d& a, const VkGePoint3d& b) const {
  for (const double difference : {a.x - b.x, a.y - b.y, a.z - b.z}) {
    if (difference > kVertexMergeTolerance) return false;
    if (difference < -kVertexMergeTolerance) return true;
  }
  return false;
}

}  // namespace WQ_IFCEXPORT
