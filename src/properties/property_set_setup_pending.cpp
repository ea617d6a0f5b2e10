// Pending: provided by subsystem 10 (property and quantity set definitions
// and classification); until then no description is registered and no
// user-defined property-set file is read.
#include "properties/property_set_setup.h"

namespace WQ_IFCEXPORT {

void setUpPropertySets() {}
void readUserDefinedPropertySets(const VkString&) {}

}  // namespace WQ_IFCEXPORT
