/*
 * Leaves the extraction and its success result to VkRxValue::getValue.
 */
#include "ifc/rx_value_ids.h"

namespace WQ_IFCEXPORT {

bool rxValueToIdArray(const VkRxValue& value, VkArray<VkDAIObjectId>& ids) {
  return value.getValue(ids);
}

}  // namespace WQ_IFCEXPORT
