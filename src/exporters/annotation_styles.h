#pragma once
// What the grid and annotation exporters share to style what they draw: the
// width of a pen, colours as IfcColourRgb, and the styled item that binds a
// style to an item (through an IfcPresentationStyleAssignment before IFC4).

#include <map>
#include <optional>
#include <utility>

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_material.h"

namespace WQ_IFCEXPORT {

// Styles made once per run for what they are drawn with: the text style of a
// text type at a drawing scale, the fill-area style of a fill pattern in a
// colour (export-wide state).
struct AnnotationStyleCache {
  // (text type or fill pattern, scale or colour integer) to the style.
  std::map<std::pair<VkHvObjectId, int>, VkDAIObjectId> styles;
};
AnnotationStyleCache& getAnnotationStyleCache();

// The width of the pen in the model's pen-width table, in the export length
// unit; none when the model has no table or the pen no positive width.
std::optional<double> exportPenWidth(const VkHvDatabase* database, int pen);
// An IfcColourRgb without name of a stored colour integer (red in bits 0 to
// 7, green in 8 to 15, blue in 16 to 23) or of a colour.
VkDAIObjectId createColourOfInteger(VkDAI::Model* model, int colour);
VkDAIObjectId createColour(VkDAI::Model* model, const VkHvCmColor& colour);
// A new IfcStyledItem without name binding the style to the item; null when
// the style assignment it needs cannot be made.
VkDAIObjectId createStyledItemOf(VkDAI::Model* model, const VkDAIObjectId& item, const VkDAIObjectId& style);

}  // namespace WQ_IFCEXPORT
