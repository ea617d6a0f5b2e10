// Pending: provided by the classification references of subsystem 10
// (property and quantity set definitions and classification); until then no
// classification reference is written.
#include "properties/classification_references.h"

namespace WQ_IFCEXPORT {

void exportClassifications(VkDAI::Model*, const VkHvElement&, const VkDAIObjectId&) {}

}  // namespace WQ_IFCEXPORT
