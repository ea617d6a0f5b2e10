#pragma once
// The single material a user names for an element in its (or its type's)
// parameter "IfcSingleMaterialOverride", in place of the materials of its
// geometry.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_object_id.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// The first material of the element's database (in the database's order)
// whose name equals the override without regard to case; null without an
// override or without such a material.
VkHvObjectId getMaterialOverride(const VkHvElement& element);

// A new IfcMaterial named by the override, registered among the run's
// materials under elementId (a material registered there before stays the
// registered one); null without an override.
VkDAIObjectId createMaterialOverride(VkDAI::Model& model, const VkHvElement& element,
                                     const VkHvObjectId& elementId);

}  // namespace WQ_IFCEXPORT
