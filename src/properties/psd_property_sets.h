#pragma once
// The property sets the definition store's property-set definitions give an
// IFC instance: each definition that applies to the instance, its properties
// read from the element's parameters (then its type's), else derived by the
// calculator registered under the property's name. Enumerated, list and
// reference properties are not made.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"
#include "properties/property_set_relations.h"

namespace WQ_IFCEXPORT {

class IFCExtrusionCreationData;

// Writes the sets and adds the instance to their entries in the relations;
// nothing without a definition store. Two definitions of one name give one
// set. A property whose making fails is left out, the rest of its set kept.
void exportPsdPropertySets(VkDAI::Model& model, const VkHvElement& element, const VkHvElement* typeElement,
                           const VkDAIObjectId& instance, const IFCExtrusionCreationData* extrusion,
                           PropertySetRelations& relations);

}  // namespace WQ_IFCEXPORT
