#pragma once
// The body of one geometry node as a face-based surface model (tessellated
// items where the schema asks for them), filed under a "SurfaceModel" shape
// representation of context "Body". Builds no extrusion and no sweep.

#include "dai/vk_dai_model.h"
#include "geometry/placed_geometry_node.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// True when representation holds a representation afterwards. An existing
// representation receives the items; else a new one is made. flag selects
// the alternative identifiers of the surface-model representation. No node,
// no item or no face leaves representation as it was and gives false.
bool buildSurfaceModelBody(VkDAI::Model* model, const VkHvElement* element, const PlacedNode& node, bool flag,
                           VkDAIObjectId& representation);

}  // namespace WQ_IFCEXPORT
