/*
 * Turns a text note into a text literal with a sized box, styles it, wraps it in a product and
 * hands that to the collector. Excluded classes are dropped silently first, and a note that lacks
 * text, type or context throws before anything is created. The view's scale then drives both the
 * letter height in the style and the size of the box, so the two stay in proportion. Styles come
 * from a cache shared between notes and filled on demand. The alignment supplies the box's label
 * and also the factors that shift the origin of an upside-down note.
 */
#include "exporters/text_note_exporter.h"

#include "dai/vk_dai_values.h"
#include "exporters/annotation_styles.h"
#include "exporters/stair_grid_port_exporters.h"
#include "geometry/export_length.h"
#include "hv/vk_hv_view.h"
#include "ifc/category_state.h"
#include "ifc/creators_elements.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_presentation.h"
#include "ifc/creators_representation.h"
#include "ifc/entity_factory.h"
#include "ifc/global_id.h"
#include "ifc/product_collector.h"
#include "ifc/snapped_geometry.h"
#include "ifc/transform_stack.h"
#include "ifc/unit_registry.h"
#include "kernel/vk_error.h"
#include "placement/element_placement.h"
#include "representation/shape_representation.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "selection/class_mapping.h"

namespace WQ_IFCEXPORT {

namespace {

namespace A = VkHv::TextAlignment;
namespace P = VkHv::BuiltInParameter;

// The letter height on the sheet of a type that gives none (feet).
constexpr double kDefaultTextSize = 2.5 / 304.8;
// The scale of a note that belongs to no view.
constexpr int kDefaultScale = 100;

// The scale the note is drawn at: its view's.
int drawingScale(const VkHvElement& note) {
  const VkSmartPtr<VkHvDBView> view = VkHvDBView::cast(note.getOwnerDBViewId().openObject().get());
  return view ? view->getScale() : kDefaultScale;
}

// Font, size and colour are read from the type's parameters, and a missing one does not stop the
// export. The letter height is multiplied by the scale because the model holds the text at
// building size: 2.5 mm on the sheet at scale 100 becomes 250 mm.
VkDAIObjectId createTextStyle(VkDAI::Model& model, const VkHvTextElementAttributes& type, int scale) {
  VkString font;
  static_cast<void>(type.getParam(P::kTextFont, font));
  double size = 0.0;
  // Written as a negated comparison so that a NaN size takes the default as well as zero and
  // negative ones; the font model's size is an IfcPositiveLengthMeasure.
  if (type.getParam(P::kTextSize, size) != eOk || !(size > 0.0)) size = kDefaultTextSize;
  int colour = 0;
  static_cast<void>(type.getParam(P::kTextColor, colour));
  const double fontSize = toExportLength(size * scale);
  const VkDAIObjectId fontModel =
      createIfcTextStyleFontModel(&model, L"Text Font", {font}, VkString(), VkString(), VkString(),
                                  VkRxValue(VkDAI::TypedValue("IfcPositiveLengthMeasure", fontSize)));
  const VkDAIObjectId appearance =
      createIfcTextStyleForDefinedFont(&model, createColourOfInteger(&model, colour), VkDAIObjectId());
  return createIfcTextStyle(&model, type.getName(), appearance, VkDAIObjectId(), fontModel);
}

}  // namespace

VkString getTextBoxAlignment(const VkHvTextElement& text, double& horizontalFactor, double& verticalFactor) {
  horizontalFactor = 0.0;
  verticalFactor = 0.0;
  const int h = text.getHorzAlign(), v = text.getVertAlign();
  // The fully centred case has a label of its own; the switches below would compose
  // "middle-middle". Both factors stay 0, since turning a box about its centre does not move that
  // centre.
  if (h == A::kCenter && v == A::kMiddle) return L"center";
  VkString alignment;
  switch (v) {
    case A::kTop:
      alignment = L"top-";
      verticalFactor = 1.0;
      break;
    case A::kMiddle:
      alignment = L"middle-";
      break;
    case A::kBottom:
      alignment = L"bottom-";
      verticalFactor = -1.0;
      break;
  }
  switch (h) {
    case A::kLeft:
      alignment += L"left";
      horizontalFactor = -1.0;
      break;
    case A::kCenter:
      alignment += L"middle";
      break;
    case A::kRight:
      alignment += L"right";
      horizontalFactor = 1.0;
      break;
  }
  return alignment;
}

VkDAIObjectId getTextStyle(VkDAI::Model& model, const VkHvTextElementAttributes& type, int scale) {
  // The scale is part of the key because the font size depends on it: one type used in views at 50
  // and at 100 gets two styles. The reference is to the cache's own entry, so assigning it below
  // is what stores the result, and an entry left null by a throw is tried again on the next call.
  VkDAIObjectId& style = getAnnotationStyleCache().styles[{type.objectId(), scale}];
  if (!style.isNull()) return style;
  const VkDAIObjectId textStyle = createTextStyle(model, type, scale);
  // Before IFC4 every styled item of the type refers to one style assignment.
  style =
      exportContext()->isBeforeIfc4() ? createIfcPresentationStyleAssignment(&model, {textStyle}) : textStyle;
  return style;
}

void exportTextNote(VkDAI::Model& model, const VkHvTextNote& note, ProductCollector& collector) {
  VkAnsiString predefinedType;
  const EntityTypeInfo entity = getElementEntityTypeAsProduct(model, note, predefinedType);
  if (entity.getEntity() && exportContext()->getExcludedTypes().contains(entity.getEntity())) return;
  // Everything that can refuse the note is asked before anything is written.
  if (note.getText().isEmpty()) throw VkError(eInvalidArgument, L"The text note has no text");
  if (note.getAttrId().isNull()) throw VkError(eInvalidObjectId, L"The text note has no text type");
  const VkSmartPtr<VkHvTextElementAttributes> type = note.getAttrId().openAs<VkHvTextElementAttributes>();
  if (!type) throw VkError(eInvalidObjectId, L"The text note's text type does not open");
  const VkDAIObjectId context = getAnnotationContext();
  if (context.isNull()) throw VkError(eInvalidObjectId, L"The model has no annotation context");

  const int scale = drawingScale(note);
  const VkDAIObjectId style = getTextStyle(model, *type, scale);
  const ElementPlacement placement = ElementPlacement::fromElement(&model, note);
  // The text stands where the note does, in the annotation's own coordinates.
  VkGePoint3d origin = TransformStack::transformPoint(note.getOrigin());
  VkGeVector3d base = TransformStack::transformVector(note.getBaseDirection()).normal();
  VkGeVector3d up = TransformStack::transformVector(note.getUpDirection()).normal();
  // Taken once, before the possible flip: negating both base and up leaves their cross product
  // unchanged.
  const VkGeVector3d axis = base.cross(up);
  const double width = toExportLength(note.getWidth() * scale);
  const double height = toExportLength(note.getHeight() * scale);
  double h = 0.0, v = 0.0;
  const VkString alignment = getTextBoxAlignment(note, h, v);
  // A note that reads upside down is written the right way up, its box where it was drawn.
  if (base.x < 0.0) {
    // Base and up are negated together, a half turn in the text plane, so the letters are not
    // mirrored. The origin then moves to the corner the alignment names in the new reading. For
    // "top-left" (h = -1, v = 1) with base (-1, 0) and up (0, -1), the box lies left of and above
    // the origin; the shift of -width along the new base and +height along the new up reaches its
    // top left corner.
    base = -base;
    up = -up;
    origin += base * (h * width) + up * (v * height);
  }
  VkDAI::Enum path = createEnumValue(&model, "IfcTextPath");
  path.setTextValue("LEFT");
  const VkDAIObjectId literal = createIfcTextLiteralWithExtent(
      &model, note.getText(), createPlacement3DStrict(&model, &origin, &axis, &base), path,
      createIfcPlanarExtent(&model, width, height), alignment);
  createIfcStyledItem(&model, literal, {style}, VkString());
  const VkDAIObjectId representation =
      createAnnotation2DRepresentation(&model, &note, note.getHeaderCategoryId(), context, {literal});
  const VkDAIObjectId shape =
      createIfcProductDefinitionShape(&model, VkString(), VkString(), {representation});
  const VkDAI::CompressedGUID guid = getElementGuid(&note);
  // A note mapped to no class still becomes an annotation; only a different mapped class takes the
  // generic path.
  const bool annotation = entity.getEntity() == model.getEntityDefinition("IfcAnnotation");
  const VkDAIObjectId product =
      annotation || entity.isNull()
          ? createIfcAnnotation(&model, &note, guid, getOwnerHistory(), placement.placement, shape)
          : createGenericElement(entity, &model, &note, guid, getOwnerHistory(), placement.placement, shape,
                                 VkAnsiString());
  collector.addAnnotation(product, placement.levelInfo, true);
}

}  // namespace WQ_IFCEXPORT
