#pragma once
// The BIM material element that stands for a piece of geometry or for a
// whole element; every answer is the null id when nothing is found.

#include "dai/vk_dai_model.h"
#include "geometry/placed_geometry_node.h"
#include "hv/vk_hv_object_id.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// The material of the node's own geometry (a poly mesh's material, the
// material of the faces of a solid that cover the largest area, else of the
// solid's graphics style, the common material of a geometry group); else,
// when an element is given, the element's material.
VkHvObjectId getGeometryMaterialId(const PlacedNode& node, VkDAI::Model* model, const VkHvElement* element);
// The first material found among the solids, then the meshes.
VkHvObjectId getGeometryNodeMaterialId(const VkArray<PlacedSolid>& solids, const VkArray<PlacedMesh>& meshes);
// The element's own material.
VkHvObjectId getElementMaterialId(const VkHvElement& element);

}  // namespace WQ_IFCEXPORT
