// The distribution system type of a system's classification is still to be
// written with the export of ports and their systems; until then every
// system is of an undefined type.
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
