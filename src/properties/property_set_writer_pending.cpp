// Provided by the property and quantity set definitions (subsystem 10);
// writes nothing until then.

#include "properties/property_set_writer.h"

namespace WQ_IFCEXPORT {

void writePropertyAndQuantitySets(VkDAI::Model&, const VkHvElement*, ProductCollector&) {}

}  // namespace WQ_IFCEXPORT
