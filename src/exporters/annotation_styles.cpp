/*
 * Looks up pen widths, converts colours to IFC fractions and binds finished styles to items. None
 * of the functions that create instances consults the style cache, so a caller that wants to share
 * a colour or style must keep the returned id itself.
 */
#include "exporters/annotation_styles.h"

#include "geometry/colour_fractions.h"
#include "hv/vk_hv_pen_widths.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/creators_presentation.h"
#include "ifc/unit_registry.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

AnnotationStyleCache& getAnnotationStyleCache() {
  return exportStateItem<AnnotationStyleCache>();
}

std::optional<double> exportPenWidth(const VkHvDatabase* database, int pen) {
  if (!database) return std::nullopt;
  const VkSmartPtr<VkHvPenWidthTableInfo> info(
      database->getAppInfo(VkHv::ManagerType::kPenWidthTableInfo, false).get());
  const VkSmartPtr<VkHvPenWidthTableElem> table =
      info ? info->getPenWidthTableElemId().openAs<VkHvPenWidthTableElem>() : nullptr;
  if (!table) return std::nullopt;
  const double width = table->getPenWidthTable()->getDraftPenInfo().getPen(pen);
  // Written as a negated comparison so that a NaN width is refused along with zero and negative
  // ones.
  if (!(width > 0.0)) return std::nullopt;
  return getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kLength, width);
}

VkDAIObjectId createColourOfInteger(VkDAI::Model* model, int colour) {
  double red = 0.0, green = 0.0, blue = 0.0;
  colourToRgbFractions(static_cast<std::uint32_t>(colour), blue, green, red);
  return createIfcColourRgb(model, VkString(), red, green, blue);
}

VkDAIObjectId createColour(VkDAI::Model* model, const VkHvCmColor& colour) {
  // The divisor is floating point because integer division would drop the fraction: a channel of
  // 51 gives 0.2, and 255 gives 1.0.
  return createIfcColourRgb(model, VkString(), colour.red() / 255.0, colour.green() / 255.0,
                            colour.blue() / 255.0);
}

VkDAIObjectId createStyledItemOf(VkDAI::Model* model, const VkDAIObjectId& item, const VkDAIObjectId& style) {
  VkDAIObjectId bound = style;
  // Before IFC4 a styled item takes its styles only through an assignment; from IFC4 on the style
  // is bound directly.
  if (exportContext()->isBeforeIfc4()) {
    bound = createIfcPresentationStyleAssignment(model, {style});
    if (bound.isNull()) return {};
  }
  return createIfcStyledItem(model, item, {bound}, VkString());
}

}  // namespace WQ_IFCEXPORT
