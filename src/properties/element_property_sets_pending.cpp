// Pending: provided by the property-set writer of subsystem 11 (property
// values and calculated properties); until then no property set is written.
#include "properties/element_property_sets.h"

namespace WQ_IFCEXPORT {

void exportParametersAsPropertySets(VkDAI::Model*, const VkHvElement*, const std::set<VkDAIObjectId>&) {}

void exportElementPropertySets(VkDAI::Model*, const VkHvSymbol*, const std::set<VkDAIObjectId>&,
                               const VkDAIObjectId&) {}

}  // namespace WQ_IFCEXPORT
