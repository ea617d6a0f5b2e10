// Provided by the property values (subsystem 11); until then no element
// counts as external.
#include "properties/external_element.h"

namespace WQ_IFCEXPORT {

bool isExternalElement(const VkHvElement&) {
  return false;
}

}  // namespace WQ_IFCEXPORT
