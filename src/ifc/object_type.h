#pragma once
// The ObjectType an instance made for an element gets.

#include "dai/vk_dai_instance.h"
#include "hv/vk_hv_element.h"

namespace WQ_IFCEXPORT {

// The instance's ObjectType when it holds one; otherwise the element's by
// the override rules (getIfcObjectType) with the default given.
VkString resolveObjectType(const VkIfcInstance& instance, const VkHvElement& element,
                           const VkString& defaultText);

}  // namespace WQ_IFCEXPORT
