#pragma once
// Questions about curve loops that the B-rep code asks.

#include <vector>

#include "ge/vk_ge_plane.h"
#include "hv/vk_hv_spatial.h"
#include "kernel/vk_array.h"

class VkHvBRepGeometryUtils {
 public:
  // For each loop, seen in the plane: true for an outer loop (inside no
  // other loop of the list), false for one that lies inside another (every
  // sample point of it strictly within the other's outline).
  static std::vector<bool> definitionLoopType(const VkArray<VkSmartPtr<VkHvCurveLoop>>& loops,
                                              const VkGePlane& plane);
};
