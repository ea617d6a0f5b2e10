// Pending: provided by subsystem 10 (property and quantity set definitions
// and classification); writes nothing until then.

#include "properties/property_set_writer.h"

namespace WQ_IFCEXPORT {

void writePropertyAndQuantitySets(VkDAI::Model&, const VkHvElement*, ProductCollector&) {}

}  // namespace WQ_IFCEXPORT
