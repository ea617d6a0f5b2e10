#pragma once
// The IFC class of one element as the category mapping gives it, and the
// predefined type that the category tables give it, both read through the
// run's two caches keyed by (category, sub-code): sub-code -1 stands for the
// category as a whole, a wall function for walls. Every key is stored with
// the value first found for it, an empty one too, so later questions answer
// from the cache. Also the entity that an element's export-as parameter
// names.

#include <cstdint>
#include <string_view>

#include "hv/vk_hv_object_id.h"
#include "ifc/entity_type_info.h"
#include "kernel/vk_string.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

// The class of the element's header category, which categoryId receives:
// empty for a null category. Walls take the class cached under their wall
// function and elements of the category whose class follows its geometry's
// sub-category (see category_subcode_class.h) that sub-category's class;
// others the class of the category (findCategoryIfcClass, cached under -1).
// May be empty, "Not Exported", "Default" or an IFC class name.
VkAnsiString getElementIfcClass(const VkDAI::Model* model, const VkHvElement& element,
                                VkHvObjectId& categoryId);
// The predefined type the category tables give the element: by the same
// special rules, else the table's entry for (header category, -1). Empty
// for no element or no header category.
VkAnsiString getElementPredefinedType(const VkDAI::Model* model, const VkHvElement* element);
// The predefined-type table's entry for (category, sub-code); a missing key
// is stored with the category's default (empty). Empty for no element.
VkAnsiString getCategoryPredefinedType(const VkDAI::Model* model, const VkHvElement* element,
                                       const VkHvObjectId& categoryId, std::int32_t subCode);
// The class of the category (sub-code -1) into className; false only for a
// null id.
bool getCategoryIfcClassCached(const VkDAI::Model* model, const VkHvObjectId& categoryId,
                               VkAnsiString& className);
// The class cached under (category, sub-code); a missing key is stored with
// the class of the element's header category. False only for no element.
bool getElementCategoryIfcClassForSubCode(const VkDAI::Model* model, const VkHvElement* element,
                                          const VkHvObjectId& categoryId, std::int32_t subCode,
                                          VkAnsiString& className);

// Splits an export-as text at its dots: "IfcWall.STANDARD" gives the class
// IfcWall and the predefined type STANDARD. Pieces are trimmed of blanks,
// empty ones skipped and those after the second ignored; a text of one piece
// is the class alone, with an empty predefined type.
void splitExportAsValue(const VkAnsiString& text, VkAnsiString& className, VkAnsiString& predefinedType);

// The entity the element's export-as text names, resolved in the run's model
// and kept only when it specialises baseEntityName; a non-empty
// predefined-type part is set even on the null record. An element reads its
// own text, a type (VkHvSymbol) its type text; an element with an empty text
// takes its type's. The null record for no element or no text.
EntityTypeInfo getExportAsEntityType(const VkHvElement* element, std::string_view baseEntityName);

}  // namespace WQ_IFCEXPORT
