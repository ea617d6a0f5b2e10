#pragma once
// What the systems export asks of the MEP systems: the distribution system
// type of a system's classification and the elements connected to it.

#include "kernel/vk_array.h"
#include "kernel/vk_string.h"

class VkHvObjectId;
class VkHvRbsSystem;
namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

// An IfcDistributionSystemEnum literal for the system's classification.
VkAnsiString getDistributionSystemEnum(VkDAI::Model* model, const VkHvRbsSystem& system);
// The ids of the elements connected to the system.
VkArray<VkHvObjectId> getSystemMemberIds(const VkHvRbsSystem& system);

}  // namespace WQ_IFCEXPORT
