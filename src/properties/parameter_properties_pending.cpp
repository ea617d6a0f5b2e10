// Pending: provided by the property values of subsystem 11 (property values
// and calculated properties); until then no parameter yields a property.
#include "properties/parameter_properties.h"

namespace WQ_IFCEXPORT {

VkDAIObjectId createPropertyFromParameter(VkDAI::Model&, const PropertySetEntry&, const PropertySource&,
                                          const VkHvElement*, const VkHvElement*) {
  return {};
}

}  // namespace WQ_IFCEXPORT
