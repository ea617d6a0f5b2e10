// The base quantities of walls and openings (IfcElementQuantity) are still to
// be written; until then none are written.

#include "properties/quantity_writers.h"

namespace WQ_IFCEXPORT {

void exportWallQuantities(VkDAI::Model&, const VkHvElement&, const VkArray<PlacedSolid>&,
                          const VkArray<PlacedMesh>&, const VkDAIObjectId&, double, double, double) {}

void exportInstanceQuantitySets(VkDAI::Model&, const VkHvElement*, ProductCollector&) {}

void exportOpeningQuantities(VkDAI::Model&, const VkDAIObjectId&, const IFCExtrusionCreationData&) {}

}  // namespace WQ_IFCEXPORT
