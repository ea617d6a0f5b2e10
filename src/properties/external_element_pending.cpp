// Pending: provided by subsystem 11 (property values and calculated
// properties); until then no element counts as external.
#include "properties/external_element.h"

namespace WQ_IFCEXPORT {

bool isExternalElement(const VkHvElement&) {
  return false;
}

}  // namespace WQ_IFCEXPORT
