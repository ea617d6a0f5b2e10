// The reading of an element's "IsExternal" property comes with the property
// values still to be written; until then no element counts as external.
#include "properties/external_element.h"

namespace WQ_IFCEXPORT {

bool isExternalElement(const VkHvElement&) {
  return false;
}

}  // namespace WQ_IFCEXPORT
