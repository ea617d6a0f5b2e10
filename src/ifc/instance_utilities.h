#pragma once
// Instance-level helpers of the exporters: the type object of an element,
// the split of a class text into class and predefined type, aggregation and
// property relations, the removal of erased instances from a set of ids and
// the copy of a product shape.

#include <set>

#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"
#include "ifc/entity_type_info.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

class ProductCollector;

// The IFC type object of the element's type, made once per (type, entity
// choice) and recorded in the collector; an element without a type gets one
// type object of its own, made once per (element, entity choice). A type
// that is not a VkHvSymbol throws VkError_NotThatKindOfClass.
VkDAIObjectId getOrCreateElementType(const VkHvElement& element, const EntityTypeInfo& typeInfo,
                                     VkDAI::Model* model, ProductCollector& collector);
// "IfcWall.SOLIDWALL" gives IfcWall and SOLIDWALL (parts trimmed, empty
// parts dropped); a text of fewer than two parts is the class name as it is.
void splitClassAndPredefinedType(const VkAnsiString& text, VkAnsiString& className,
                                 VkAnsiString& predefinedType);
// IfcRelAggregates of the whole and the part, with a GlobalId named after both.
void aggregateInstance(VkDAI::Model* model, const VkDAIObjectId& whole, const VkDAIObjectId& part);
// IfcRelAggregates with the GlobalId given (the run's next one when it is not valid).
void aggregateInstances(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                        const VkDAIObjectId& whole, const VkArray<VkDAIObjectId>& parts);
// IfcRelDefinesByProperties, only for a non-empty list of related objects.
void createPropertyRelationIfAny(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                 const VkDAIObjectId& ownerHistory, const VkString& name,
                                 const VkString& description, const VkArray<VkDAIObjectId>& relatedObjects,
                                 const VkDAIObjectId& relatingPropertyDefinition);
// The ids without the erased ones, which join the run's removed instances.
std::set<VkDAIObjectId> filterLiveInstances(std::set<VkDAIObjectId> ids);

}  // namespace WQ_IFCEXPORT
