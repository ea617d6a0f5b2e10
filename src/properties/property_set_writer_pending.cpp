// The writer of an element's property sets and base quantities (the sets
// whose descriptions apply to it) is still to be written; until then it
// writes nothing.

#include "properties/property_set_writer.h"

namespace WQ_IFCEXPORT {

void writePropertyAndQuantitySets(VkDAI::Model&, const VkHvElement*, ProductCollector&) {}

}  // namespace WQ_IFCEXPORT
