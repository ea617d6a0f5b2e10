#pragma once
// The GlobalIds of type objects. A type object's GlobalId is derived from its
// type element, so two type objects made from one type element (for
// occurrences exported as different entities) would share it: the run keeps
// the GlobalIds its type objects took, and a later one gets the run's next
// GlobalId instead.

#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_object_id.h"
#include "ifc/entity_type_info.h"

class VkHvElement;
class VkHvFamilyInstance;

namespace WQ_IFCEXPORT {

// The GlobalId of the type object of the family instance's symbol when one
// is given and has a symbol (one that opens as another class than a symbol
// throws VkError_NotThatKindOfClass), else of the element.
VkDAI::CompressedGUID getTypeObjectGuid(const VkHvFamilyInstance* familyInstance, const VkHvElement* element,
                                        const EntityTypeInfo& info);

// Gives the type object the GlobalId, unless another type object of the run
// took it before (or it is not valid): then the run's next GlobalId, which
// guid receives. The
// GlobalId written is unique in the file. Nothing happens for an instance
// that does not open; one of another class throws VkError_NotThatKindOfClass.
void setUniqueGlobalId(const VkDAIObjectId& instance, VkDAI::CompressedGUID& guid);

}  // namespace WQ_IFCEXPORT
