/*
 * The value does the conversion itself, and its success flag is passed on.
 */
#include "ifc/double_list_attribute.h"

namespace WQ_IFCEXPORT {

bool readDoubleListAttribute(const VkRxValue& value, VkArray<double>& values) {
  return value.getValue(values);
}

}  // namespace WQ_IFCEXPORT
