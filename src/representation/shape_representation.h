#pragma once
// Shape representations made from their four values.

#include "dai/vk_dai_model.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// An IfcShapeRepresentation of the context, identifier, type and items
// (through createIfcShapeRepresentation, whose errors pass through).
VkDAIObjectId makeShapeRepresentation(VkDAI::Model* model, const VkDAIObjectId& contextOfItems,
                                      const VkString& representationIdentifier,
                                      const VkString& representationType,
                                      const VkArray<VkDAIObjectId>& items);

}  // namespace WQ_IFCEXPORT
