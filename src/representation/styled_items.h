#pragma once
// Styles bound to representation items by IfcStyledItem: the surface style of
// a body item's material, and the curve style of a curve item. Before IFC4
// the styles go through an IfcPresentationStyleAssignment.

#include <optional>

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_object_id.h"

namespace WQ_IFCEXPORT {

// Gives the item the IfcSurfaceStyle of the material (the run's last material
// when the material is null). Nothing happens with noStyles, for a null item
// or material, in IFC2X2, for an item that is no solid model, face- or
// shell-based surface model, surface or tessellated item, or for a material
// without a surface style. Before IFC4 the style goes through the material's
// IfcPresentationStyleAssignment, from IFC4 on the surface style is bound
// itself. An item allows one styled item only: one that is styled already
// gets the style added to its styled item's styles. An item id that is no
// IFC instance throws VkError_NotThatKindOfClass.
void assignStyledItem(VkDAI::Model* model, bool noStyles, const VkDAIObjectId& item,
                      const VkHvObjectId& material);

// Gives each item of the representation that carries no style yet the
// surface style of the material, as assignStyledItem does; nothing for a null
// material. A host element whose body names no material of its own thus
// shows its type's material in every schema, also where materials carry no
// styled representation of their own (the IFC4 Reference View).
void styleUnstyledItems(VkDAI::Model* model, bool noStyles, const VkDAIObjectId& representation,
                        const VkHvObjectId& material);

// Gives the curve item an IfcCurveStyle of the colour (an IfcColourRgb) and
// the width, written unchanged as a positive length when given; the styled
// item's id (the item's own when it is styled already). Null, and nothing
// made, for a null item or in the IFC4 Reference View.
VkDAIObjectId assignCurveStyle(VkDAI::Model* model, const VkDAIObjectId& item, std::optional<double> width,
                               const VkDAIObjectId& colour);

}  // namespace WQ_IFCEXPORT
