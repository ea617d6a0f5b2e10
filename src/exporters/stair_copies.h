#pragma once
// The copies of a stair on every further storey it spans: per storey a
// container IfcStair contained in that storey and a copy of each part,
// placed relative to the container's placement and aggregated under it.
// Their GlobalIds are named after the stair, so re-exports keep them.

#include <vector>

#include "dai/vk_dai_model.h"
#include "exporters/stair_level_analysis.h"
#include "ifc/product_collector.h"
#include "placement/element_placement.h"

namespace WQ_IFCEXPORT {

// One part made for a stair: the instance, the element it was made from
// (null for the stair's own body; the database keeps the element), and its
// extrusion record.
struct StairPart {
  VkDAIObjectId instance;
  const VkHvElement* source = nullptr;
  ExtrusionDataPtr extrusion;
};
using StairParts = std::vector<StairPart>;

// Adds one container and its part copies per offset after the first to the
// stair's part record. The stair's own container must carry a placement;
// when it carries a body (a stair exported whole), each container copy gets
// a copy of that body.
void createStairCopies(VkDAI::Model& model, const VkHvElement& stair, const StairLevelOffsets& offsets,
                       const VkDAIObjectId& container, const StairParts& parts,
                       const ElementPlacement& placement, ProductCollector& collector);

}  // namespace WQ_IFCEXPORT
