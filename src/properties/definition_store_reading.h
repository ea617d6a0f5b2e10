#pragma once
// Reading the instances of the definition store (property-set and
// quantity-set definitions): a null id opens to nothing, and an attribute
// of a null instance reads as empty text.

#include "dai/vk_dai_instance.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

using DefinitionInstance = VkSmartPtr<VkDAI::ApplicationInstance>;

inline DefinitionInstance openDefinition(const VkDAIObjectId& id) {
  return id.isNull() ? DefinitionInstance() : DefinitionInstance(id.openObject());
}

inline VkString definitionText(const DefinitionInstance& instance, const char* attribute) {
  VkAnsiString value;
  if (instance) instance->getAttr(attribute).getValue(value);
  return VkString(value);
}

}  // namespace WQ_IFCEXPORT
