#pragma once
// What all entity creators share besides their tables (creator_table.h):
// enumeration values of the model's schema and the root attributes taken
// from an element.

#include "dai/vk_dai_instance.h"
#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// A value of the enumeration type of that name (any case) in the model's
// schema, with no literal set yet; unbound when the schema has no such
// type or it is no enumeration. A name of an entity throws
// VkError_NotThatKindOfClass.
VkDAI::Enum createEnumValue(VkDAI::Model* model, const VkAnsiString& typeName);

// The four IfcRoot attributes of an element's instance: its GlobalId (the
// run's next one for no element), the run's owner history, its descriptive
// name and an empty description.
struct IfcRootAttributes {
  explicit IfcRootAttributes(const VkHvElement* element);

  VkDAI::CompressedGUID globalId;
  VkDAIObjectId ownerHistory;
  VkString name;
  VkString description;
};

}  // namespace WQ_IFCEXPORT
