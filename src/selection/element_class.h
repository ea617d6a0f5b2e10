#pragma once
// The IFC class of one element as the exportability test reads it: the
// class the category mapping gives its header category (through the run's
// class cache), and the entity its export-as parameter names.

#include <string_view>

#include "hv/vk_hv_object_id.h"
#include "kernel/vk_string.h"
#include "selection/entity_type_info.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// The class text of the element's header category, which categoryId
// receives: empty for a null category; otherwise the category's class
// (findCategoryIfcClass), cached for the run under (category, -1). May be
// empty, "Not Exported", "Default" or an IFC class name.
VkAnsiString getElementIfcClass(const VkDAI::Model* model, const VkHvElement& element,
                                VkHvObjectId& categoryId);

// The entity the element's export-as text names ("IfcWall.STANDARD": class
// and predefined type), resolved in the run's model and kept only when it
// specialises baseEntityName; a non-empty predefined-type part is set even
// on the null record. An element reads its own text, a type (VkHvSymbol)
// its type text; an element with an empty text takes its type's. The null
// record for no element or no text.
EntityTypeInfo getElementExportAsEntityType(const VkHvElement* element, std::string_view baseEntityName);

}  // namespace WQ_IFCEXPORT
