#pragma once
// The names a property's parameter is looked for under: as given, with
// "[Type]" on a type element, and "<set name>.<name>" on the project
// information, each with its caption key. Made once per set entry, not once
// per element.

#include "ifc/parameter_cache.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

struct ParameterNames {
  ParameterNames() = default;
  ParameterNames(const VkString& setName, VkString parameterName);
  VkString name;
  VkString typeVariant;
  VkString inSet;
  ParameterKey nameKey;
  ParameterKey typeVariantKey;
  ParameterKey inSetKey;
};

}  // namespace WQ_IFCEXPORT
