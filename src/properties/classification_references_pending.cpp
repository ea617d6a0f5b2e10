// The export of classification references (IfcClassificationReference of an
// element's classification codes) is still to be written; until then none
// is written.
#include "properties/classification_references.h"

namespace WQ_IFCEXPORT {

void exportClassifications(VkDAI::Model*, const VkHvElement&, const VkDAIObjectId&) {}

}  // namespace WQ_IFCEXPORT
