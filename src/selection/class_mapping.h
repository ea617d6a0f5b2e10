#pragma once
// The IFC class of an element from the category mapping: its entity, type
// entity and predefined type, and the tests the dispatcher asks of them.

#include "kernel/vk_string.h"
#include "selection/entity_type_info.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// The element's mapping constrained to an IfcProduct subtype; may fill the
// predefined type.
EntityTypeInfo getElementEntityTypeAsProduct(VkDAI::Model& model, const VkHvElement& element,
                                             VkAnsiString& predefinedType);
// The same constrained to an IfcObject subtype (groups, assemblies, systems).
EntityTypeInfo getElementEntityTypeAsObject(VkDAI::Model& model, const VkHvElement& element,
                                            VkAnsiString& predefinedType);
// The entity is IfcDistributionElement or one of its subtypes.
bool isDistributionElementEntity(const EntityTypeInfo& entityType);
// A proxy mapping of a family instance that has connectors.
bool isProxyWithConnectors(const VkHvElement& element, const EntityTypeInfo& entityType);

}  // namespace WQ_IFCEXPORT
