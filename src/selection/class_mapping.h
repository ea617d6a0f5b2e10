#pragma once
// The class assignment of one element: the IFC entity, type entity and
// predefined type it is exported as, and the tests the dispatcher asks of
// the answer. The sources, in their order of precedence:
//   1. membership in a group exported as IfcFurniture: IfcSystemFurnitureElement;
//   2. the element's export-as parameter (or its type's), when it names an
//      entity that specialises the base entity;
//   3. the class the category mapping gives the element ("Default" skips it);
//   4. the built-in entity of the element's category;
// then the run's excluded entities give the null record, a family instance
// left a proxy (or unclassified) takes the entity of its structural type,
// and the element's predefined-type parameter overrides every predefined
// type found before. An element without header category has no class.

#include <string_view>

#include "ifc/entity_type_info.h"
#include "kernel/vk_string.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

class MappedClass;

// The element's record, with predefinedType receiving its predefined type
// ("NOTDEFINED" when none was found; empty for an element without header
// category). baseEntityName is the entity an export-as class must specialise.
EntityTypeInfo getElementEntityType(VkDAI::Model& model, const VkHvElement& element,
                                    std::string_view baseEntityName, VkAnsiString& predefinedType);
// Constrained to IfcProduct: the dispatcher and the element exporters.
EntityTypeInfo getElementEntityTypeAsProduct(VkDAI::Model& model, const VkHvElement& element,
                                             VkAnsiString& predefinedType);
// The same from the element's mapped class that the exportability test
// worked out: the dispatcher hands it on.
EntityTypeInfo getElementEntityTypeAsProduct(VkDAI::Model& model, const VkHvElement& element,
                                             const MappedClass& mapped, VkAnsiString& predefinedType);
// Constrained to IfcObject: groups, assemblies and systems.
EntityTypeInfo getElementEntityTypeAsObject(VkDAI::Model& model, const VkHvElement& element,
                                            VkAnsiString& predefinedType);

// The entity is IfcDistributionElement or one of its subtypes.
bool isDistributionElementEntity(const EntityTypeInfo& entityType);
// A proxy mapping of a family instance that has connectors.
bool isProxyWithConnectors(const VkHvElement& element, const EntityTypeInfo& entityType);

}  // namespace WQ_IFCEXPORT
