// Provided by the property-set definitions subsystem; until it lands no
// description is registered.
#include "properties/property_set_setup.h"

namespace WQ_IFCEXPORT {

void setUpPropertySets() {}
void readUserDefinedPropertySets(const VkString&) {}

}  // namespace WQ_IFCEXPORT
