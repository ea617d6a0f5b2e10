#pragma once
// The materials of a body's styled items, related to the product or type
// that holds the body: one material or (before IFC4) a list as any material
// link; from IFC4 on several materials become a constituent set of one
// constituent per (name, material) of the items, each with a shape aspect of
// its items on the holder's body.

#include <set>

#include "dai/vk_dai_model.h"
#include "representation/element_export_record.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

void associateRepresentationMaterials(VkDAI::Model* model, const VkHvElement* element,
                                      const VkDAIObjectId& related, const std::set<StyledItemEntry>& items);

}  // namespace WQ_IFCEXPORT
