// The writer of the property sets made from an element's or a type's
// parameters is still to be written; until then none is written.
#include "properties/element_property_sets.h"

namespace WQ_IFCEXPORT {

void exportParametersAsPropertySets(VkDAI::Model*, const VkHvElement*, const std::set<VkDAIObjectId>&) {}

void exportElementPropertySets(VkDAI::Model*, const VkHvSymbol*, const std::set<VkDAIObjectId>&,
                               const VkDAIObjectId&) {}

}  // namespace WQ_IFCEXPORT
