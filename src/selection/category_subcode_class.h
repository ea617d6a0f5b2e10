#pragma once
// Two categories whose class or predefined type is looked up under more than
// the category: walls, under the function of their wall type (so walls of
// different functions can be given different predefined types), and the
// category whose elements follow the one sub-category that all their styled
// geometry is drawn with (a floor sub-category gives slabs "FLOOR" and
// coverings "FLOORING").

#include "hv/vk_hv_object_id.h"
#include "kernel/vk_string.h"

class VkHvElement;
class VkHvVWall;
class VkRxObject;

namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

// Built-in ids these rules read.
inline constexpr VkHvHandle kWallCategory = -2000011;
inline constexpr VkHvHandle kSubcategoryClassCategory = -2003400;
inline constexpr VkHvHandle kFloorSubcategory = -2003403;

// With wantClass the class of the element, else its predefined type, into
// result. False (result unchanged) for no element, a category that is
// neither of the two, or an element the rule does not apply to; the caller
// then takes the category's own entry.
bool resolveClassByWallFunctionOrSubcategory(const VkDAI::Model* model, const VkHvElement* element,
                                             const VkHvObjectId& categoryId, bool wantClass,
                                             VkAnsiString& result);

// The wall's class or predefined type under (category, its wall type's
// function parameter). False for a wall without type or a type without the
// function parameter. A type that does not open throws VkError_WithId, one of
// another class VkError_NotThatKindOfClass.
bool resolveWallClassByFunction(const VkDAI::Model* model, const VkHvVWall& wall,
                                const VkHvObjectId& categoryId, bool wantClass, VkAnsiString& result);

// The class of the one style category shared by all styled solids and meshes
// of the element's geometry; without wantClass "FLOOR" or "FLOORING" when that
// is the floor sub-category mapped to IfcSlab or IfcCovering. False for no
// geometry, styled geometry of two style categories, no styled geometry, or
// (without wantClass) any other sub-category or class.
bool resolveClassBySubcategory(const VkDAI::Model* model, const VkHvElement& element,
                               const VkHvObjectId& categoryId, bool wantClass, VkAnsiString& result);

// One step of the shared-style-category scan: nodes that are no geometry
// node, or have no style or no style category, pass (true). The first style
// category met is kept; a different one later clears styleCategory and
// answers false. A style that opens as another class throws
// VkError_NotThatKindOfClass.
bool accumulateStyleCategory(const VkRxObject* node, VkHvObjectId& styleCategory, bool& seen);

}  // namespace WQ_IFCEXPORT
