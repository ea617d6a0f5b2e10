#pragma once
// The IfcShapeAspect that names the items of one material in a product's or
// type's body.

#include <set>

#include "dai/vk_dai_model.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// A "Body" shape representation of the items in the "Body" context and an
// IfcShapeAspect of that name on the holder: a product representation (the
// representation takes the given type) or a representation map (it takes
// the type of the mapped representation). Nothing for another holder, nor
// when that gives no representation type.
void createMaterialShapeAspect(VkDAI::Model* model, const VkHvElement* element, const VkDAIObjectId& holder,
                               const VkString& representationType, const VkString& name,
                               const std::set<VkDAIObjectId>& items);

}  // namespace WQ_IFCEXPORT
