#pragma once
// Two rules of the class assignment that look past the category mapping: the
// predefined type the user gave an element or its type, and the structural
// entity of a family instance that no mapping classified beyond a proxy.

#include "ifc/entity_type_info.h"
#include "kernel/vk_string.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// The element's predefined-type parameter (a type's type parameter); for an
// element without one, the type parameter of typeElement when given, else of
// the element's own type. Empty when none is set. A type id that opens as
// another class throws VkError_NotThatKindOfClass.
VkString getPredefinedTypeParameter(const VkHvElement& element, const VkHvElement* typeElement);

// A family instance mapped to a proxy (or not mapped at all) whose family is
// structural becomes IfcBeam, IfcMember, IfcColumn or IfcFooting, keeping
// the record's predefined type; an empty one becomes BEAM, BRACE or COLUMN
// (a footing's stays empty). Anything else is returned unchanged.
EntityTypeInfo adjustProxyByStructuralType(const VkDAI::Model& model, const VkHvElement& element,
                                           const EntityTypeInfo& info);

}  // namespace WQ_IFCEXPORT
