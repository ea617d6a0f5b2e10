#pragma once
// The two attributes of an IFC local placement, read back.

#include "dai/vk_dai_object_id.h"

namespace WQ_IFCEXPORT {

// PlacementRelTo of the local placement; null when unset or no reference.
// An object that is not an IFC instance throws VkError_NotThatKindOfClass.
VkDAIObjectId getPlacementRelTo(const VkDAIObjectId& localPlacement);
// RelativePlacement of the local placement, read the same way.
VkDAIObjectId getRelativePlacement(const VkDAIObjectId& localPlacement);

}  // namespace WQ_IFCEXPORT
