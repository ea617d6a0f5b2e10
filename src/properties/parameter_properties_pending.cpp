// The property values made from parameters (IfcPropertySingleValue and its
// kin in IFC measure types) are still to be written; until then no
// parameter yields a property.
#include "properties/parameter_properties.h"

namespace WQ_IFCEXPORT {

VkDAIObjectId createPropertyFromParameter(VkDAI::Model&, const PropertySetEntry&, const PropertySource&,
                                          const VkHvElement*, const VkHvElement*) {
  return {};
}

}  // namespace WQ_IFCEXPORT
