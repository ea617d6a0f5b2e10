#pragma once
// The property sets written for the elements and type objects a product
// collector registered, when it closes.

#include <set>

#include "dai/vk_dai_object_id.h"

class VkHvElement;
class VkHvSymbol;
namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

// The property sets made from the element's parameters, related to the
// element's instances; nothing for a null element.
void exportParametersAsPropertySets(VkDAI::Model* model, const VkHvElement* element,
                                    const std::set<VkDAIObjectId>& instances);
// The property sets of a type object and its occurrences.
void exportElementPropertySets(VkDAI::Model* model, const VkHvSymbol* typeElement,
                               const std::set<VkDAIObjectId>& occurrences, const VkDAIObjectId& typeObject);

}  // namespace WQ_IFCEXPORT
