// Pending: provided by the system classification of the port export of
// subsystem 9 (stairs, ramps, railings, grids, ports and annotations); until
// then every system is of an undefined type and its members are the elements
// it holds.
#include "exporters/system_classification.h"

#include "hv/vk_hv_mep.h"

namespace WQ_IFCEXPORT {

VkAnsiString getDistributionSystemEnum(VkDAI::Model*, const VkHvRbsSystem&) {
  return "NOTDEFINED";
}

VkArray<VkHvObjectId> getSystemMemberIds(const VkHvRbsSystem& system) {
  return system.getHeldElems();
}

}  // namespace WQ_IFCEXPORT
