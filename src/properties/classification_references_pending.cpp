// Provided by the classification subsystem; until it lands no
// classification reference is written.
#include "properties/classification_references.h"

namespace WQ_IFCEXPORT {

void exportClassifications(VkDAI::Model*, const VkHvElement&, const VkDAIObjectId&) {}

}  // namespace WQ_IFCEXPORT
