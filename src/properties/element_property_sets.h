#pragma once
// The property sets written for the elements and type objects a product
// collector registered, when it closes: the parameters of an element and of
// its type as property sets by parameter group (option HalvoPropSets), and
// the property sets a type object carries in HasPropertySets.

#include <set>

#include "dai/vk_dai_object_id.h"

class VkHvElement;
class VkHvSymbol;
namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

// One set per parameter group of the element, related to its instances, and
// of its type, made once per type: given to the type's type object when it
// has one (the sets are then named after the group alone), else related to
// every occurrence by the final relations (the group's name followed by
// "(Type)"). Nothing for a null element, without option HalvoPropSets, or
// for an element that is no type and has no instance. Within a group the
// first parameter of a caption gives the property of that name.
void exportParametersAsPropertySets(VkDAI::Model* model, const VkHvElement* element,
                                    const std::set<VkDAIObjectId>& instances);
// The type object's HasPropertySets: the sets of the type element's
// parameters, the property sets its exporter made with it, the sets of the
// registered descriptions that apply to it, then those of the definition
// store, each set once; left as it is when none applies.
void exportElementPropertySets(VkDAI::Model* model, const VkHvSymbol* typeElement,
                               const std::set<VkDAIObjectId>& exporterSets, const VkDAIObjectId& typeObject);

}  // namespace WQ_IFCEXPORT
