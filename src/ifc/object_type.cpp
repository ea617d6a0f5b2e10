/*
 * Gives the ObjectType already set on an instance precedence, and derives one from the element
 * only when that attribute is unset.
 */
#include "ifc/object_type.h"

#include "ifc/element_naming.h"
#include "ifc/instance_readers.h"

namespace WQ_IFCEXPORT {

VkString resolveObjectType(const VkIfcInstance& instance, const VkHvElement& element,
                           const VkString& defaultText) {
  if (instance.testAttr(VkIfc::kObjectType)) return readTextAttribute(instance, VkIfc::kObjectType);
  return getIfcObjectType(&element, defaultText);
}

}  // namespace WQ_IFCEXPORT
