#pragma once
// The IfcMemberType that the stringers of one support type share.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"

namespace WQ_IFCEXPORT {

// Made once per support type element and run (registered under the type
// element); a type element already exported as another instance gives that
// instance. Null for a support without type. A type id naming something
// other than an element throws VkError_NotThatKindOfClass.
VkDAIObjectId getOrCreateStringerType(VkDAI::Model& model, const VkHvElement& support);

}  // namespace WQ_IFCEXPORT
