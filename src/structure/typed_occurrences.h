#pragma once
// A typed occurrence takes its kind from its type object: an enumeration the
// type already gives is left unset on the occurrence, so that readers find
// one answer and no occurrence contradicts its type.

#include "dai/vk_dai_object_id.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// From IFC4 on, unsets on each occurrence of the type, where the
// occurrence's schema lets it be unset: a PredefinedType when the type gives
// one other than NOTDEFINED, and a PredefinedType, OperationType or
// PartitioningType that is NOTDEFINED or the type's own value. What the
// type does not have, or leaves unset, stays the occurrence's.
void leaveTypeGivenKindsUnset(const VkDAIObjectId& type, const VkArray<VkDAIObjectId>& occurrences);

}  // namespace WQ_IFCEXPORT
