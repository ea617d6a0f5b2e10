// Pending: provided by the user-defined property-set file of subsystem 10
// (property and quantity set definitions and classification); until then no
// user-defined property-set file is read.
#include "properties/property_set_setup.h"

namespace WQ_IFCEXPORT {

void readUserDefinedPropertySets(const VkString&) {}

}  // namespace WQ_IFCEXPORT
