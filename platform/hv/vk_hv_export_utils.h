#pragma once
// What the database answers the IFC export about cuts: the solids of the
// elements that cut a host object.

#include <utility>
#include <vector>

#include "hv/vk_hv_gbrep.h"
#include "hv/vk_hv_host_obj.h"

class VkHvExportUtils {
 public:
  using CuttingSolids = std::pair<VkHvObjectId, VkArray<VkHvGeometryPtr>>;
  // For each element that cuts the host, in the order they were recorded,
  // its cutting solids in model coordinates: its void items (a void family)
  // or, when it has none, the solids it shows (a shaft). An element without
  // solids is left out; so is every element for a host that is no host object.
  static std::vector<CuttingSolids> getOpeningSolids(const VkHvElement& host);
};
