#pragma once
// The material of host objects (walls, wall sweeps, floors, slabs, roofs,
// coverings) once their products exist: their type's layer set placed on
// each product through an IfcMaterialLayerSetUsage of the direction, sense
// and offset the element kind calls for, or given as it is to parts, roofs,
// plain walls where the schema has a standard case, and type objects. And
// two questions about the type's compound structure.

#include <set>
#include <span>

#include "dai/vk_dai_model.h"
#include "geometry/placed_geometry_node.h"
#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

class ProductCollector;

// Layer directions the exporters pass.
enum LayerSetDirection : int { kLayerAxis1 = 0, kLayerAxis2 = 1, kLayerAxis3 = 2 };

// Relates the element's layer set (or usage) to the products and the type
// object (its value may be null); a general body relates no layer set (a
// floor then gets the distinct materials of its layers). Products are
// registered for the level key, except when the layer set is a single
// material. Always true.
bool createHostLayerSetUsage(VkDAI::Model* model, const VkHvElement* element,
                             std::span<const VkDAIObjectId> products, const PlacedNode* geometry,
                             ProductCollector* collector, const VkHvObjectId& level, int direction,
                             bool generalBody, const VkDAIObjectId* typeObject);
// The same for one product.
bool assignMaterialLayerSetUsage(VkDAI::Model* model, const VkHvElement* element,
                                 const VkDAIObjectId& product, const PlacedNode* geometry,
                                 ProductCollector* collector, const VkHvObjectId& level, int direction,
                                 bool generalBody, const VkDAIObjectId* typeObject);

// The material of the first layer of the element's type, else of its
// category; null for an element whose type has no compound structure.
VkHvObjectId getHostObjectMaterialId(const VkHvElement& element);
// The materials of the finish layers of the element's type (the category's
// for a finish layer without one). VkError_WithId when the type does not
// open, VkError_NotThatKindOfClass when it is no host type.
std::set<VkHvObjectId> getFinishLayerMaterialIds(const VkHvElement& element);

}  // namespace WQ_IFCEXPORT
