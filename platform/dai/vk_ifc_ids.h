#pragma once
// Identifiers of IFC entity and attribute names, the same in every schema:
// VkIfc::kIfcWall, VkIfc::kGlobalId. Code that creates or reads instances names
// entities and attributes by them; each schema maps them to its own
// definitions (a name the schema lacks maps to nothing).

#include <string_view>

#include "dai/generated/vk_ifc_attribute_ids.h"
#include "dai/generated/vk_ifc_entity_ids.h"

namespace VkIfc {

// The name as the newest schema spells it ("IfcWall", "GlobalId").
const char* entityName(EntityId id);
const char* attributeName(AttributeId id);
// Looks a name up without regard to case; false when no schema has it.
bool findEntityId(std::string_view name, EntityId& id);
bool findAttributeId(std::string_view name, AttributeId& id);

}  // namespace VkIfc
