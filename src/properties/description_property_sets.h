#pragma once
// The property sets of an exported element's IFC instances: those the
// definition store's definitions give each instance, and those of the
// registered descriptions that apply to it (the common sets, the schedule
// sets and the user-defined sets). A description set that comes out the same
// for several instances of the element is written once and related to all
// of them; descriptions of one name that apply to one instance (a user set
// named like a common one) make one set of all their properties.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"

namespace WQ_IFCEXPORT {

class ProductCollector;

// Nothing for a null element or an empty collector. A description that fails
// is left out; the relations of what was written are made in every case.
void exportDescriptionPropertySets(VkDAI::Model& model, const VkHvElement* element,
                                   ProductCollector& collector);

}  // namespace WQ_IFCEXPORT
