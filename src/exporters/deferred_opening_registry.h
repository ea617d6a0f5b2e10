#pragma once
// The openings of doors and windows carried to the final phase. A door and
// its wall are exported in an order nobody controls: each leaves a record,
// the records of one door meet under its id and are written once all
// elements are exported.

#include <map>

#include "dai/vk_dai_object_id.h"
#include "geometry/extrusion_profile_data.h"
#include "geometry/placed_geometry_node.h"
#include "hv/vk_hv_object_id.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

struct DeferredOpening {
  bool hasGeometry = false;
  // The record comes from the door or window itself and names its product.
  bool isFilling = false;
  bool onPositiveSide = true;
  VkHvObjectId hostElementId;
  VkHvObjectId cuttingElementId;
  VkDAIObjectId fillingInstance;
  VkDAIObjectId hostInstance;
  VkHvObjectId level;
  VkArray<ExtrusionProfileData> profiles;  // depths in export length units
  VkArray<PlacedSolid> solids;
  double depth = 0.0;  // export length units, used with the solids

  // Copies the other record's profiles, solids and depth.
  void takeGeometry(const DeferredOpening& other);
};

class DeferredOpeningRegistry {
 public:
  using LevelRecords = std::map<VkHvObjectId, DeferredOpening>;

  const std::map<VkHvObjectId, LevelRecords>& entries() const { return m_records; }

 private:
  friend void addDeferredOpening(DeferredOpeningRegistry& registry, const DeferredOpening& record);
  std::map<VkHvObjectId, LevelRecords> m_records;
};

// Merges the record into the registry under its cutting element and level
// key (its level with option Split, else none): a record of the filling wins
// over one of the host and takes the host's geometry when it has none.
void addDeferredOpening(DeferredOpeningRegistry& registry, const DeferredOpening& record);

// The run's deferred openings (export-wide state).
DeferredOpeningRegistry& getDeferredOpenings();

}  // namespace WQ_IFCEXPORT
