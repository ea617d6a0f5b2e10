#pragma once
// The route of a ramp made of simple solids: its sloped solids become
// IfcRampFlight and its flat ones IfcSlab LANDING parts of a container
// IfcRamp, numbered upwards.

#include <map>

#include "dai/vk_dai_model.h"
#include "geometry/placed_geometry_node.h"
#include "hv/vk_hv_element.h"
#include "placement/element_placement.h"

namespace WQ_IFCEXPORT {

class ProductCollector;

struct RampPartGeometry {
  PlacedSolid node;
  VkSmartPtr<VkHvFace> topFace;
};
// By the lowest z of the solids; solids of one height in the order met.
using RampPartGroups = std::map<double, VkArray<RampPartGeometry>>;

// Sorts the ramp's solids into flights and landings; false when the ramp is
// exported as one body instead (a solid of more than 8 faces, no solid with
// an upward face, or all flights at one height).
bool splitRampGeometry(const PlacedGroup& geometry, RampPartGroups& flights, RampPartGroups& landings);

struct RampContext {
  const VkHvElement& ramp;
  VkHvObjectId category;
  VkSmartPtr<VkHvElement> typeElement;
  const ElementPlacement& placement;
  VkAnsiString typeText;
};

void createRampFlightsAndLandings(VkDAI::Model& model, const RampContext& context, int storeyCount,
                                  const RampPartGroups& flights, const RampPartGroups& landings,
                                  ProductCollector& collector);

}  // namespace WQ_IFCEXPORT
