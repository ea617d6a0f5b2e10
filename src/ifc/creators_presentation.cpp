/*
 * Writes the IFC instances that control appearance: colours, curve, fill, surface and text styles,
 * text literals, annotations, and the links that attach styles to items and materials. Each
 * creator hands create a static table and the call's values, tied together by the position at the
 * start of each row, so rows may stand in another order than the values. Styles are built from the
 * parts upwards, for example pattern, font, curve style, then styled item. Where schemas differ,
 * the table carries one row per schema for the same value, and the caller has to supply ids that
 * suit the model's schema.
 */
#include "ifc/creators_presentation.h"

#include <algorithm>

#include "dai/vk_dai_values.h"
#include "ifc/creator_table.h"

namespace WQ_IFCEXPORT {
namespace {

using namespace VkIfc;
using namespace creator;

// Used for the curve colour and for both text colours. IfcColourSpecification is the supertype of
// IfcColourRgb, so the result of createIfcColourRgb fits.
constexpr EntityKindList kColourKinds = {kIfcColourSpecification, kIfcPreDefinedColour};
// The geometry creators have a list of the same name in their own unnamed namespace. The two are
// independent, so a change to one does not reach the other.
constexpr EntityKindList kAxisPlacements = {kIfcAxis2Placement2D, kIfcAxis2Placement3D};

// Serves as the test behind accepting() in the curve font table: true lets the name through, false
// leads to eNotInList.
bool isDraughtingFontName(const Arg& arg) {
  static const wchar_t* const kNames[] = {L"continuous", L"chain",  L"chain double dash",
                                          L"dashed",     L"dotted", L"by layer"};
  // The text is taken once and then compared with each entry. Nothing is trimmed or completed
  // first: "dashed" matches, "dash" does not.
  const VkString name = arg.text();
  return std::any_of(std::begin(kNames), std::end(kNames), [&](const wchar_t* n) { return name == n; });
}

}  // namespace

VkDAIObjectId createIfcColourRgb(VkDAI::Model* model, const VkString& name, double red, double green,
                                 double blue) {
  // IFC colour components are ratios from 0 to 1, and nothing is converted here: a channel value
  // of 128 out of 255 has to arrive as about 0.502.
  static const EntitySpec spec{kIfcColourRgb, {val(0, kName), val(1, kRed), val(2, kGreen), val(3, kBlue)}};
  return create(model, spec, {name, red, green, blue});
}

VkDAIObjectId createIfcColourRgbList(VkDAI::Model* model, const VkArray<VkArray<double>>& colourList) {
  // Each inner list is one colour, with the red, green and blue ratios in that order. Its place in
  // the outer list is what an indexed colour map refers to.
  static const EntitySpec spec{kIfcColourRgbList, {val(0, kColourList)}};
  return create(model, spec, {colourList});
}

VkDAIObjectId createIfcIndexedColourMap(VkDAI::Model* model, const VkDAIObjectId& mappedTo,
                                        const double* opacity, const VkDAIObjectId& colours,
                                        const VkArray<int>& colourIndex) {
  // The indices are passed on unshifted. IFC counts them from 1, so with a list of two colours the
  // valid entries are 1 and 2, one for each face of the face set. A null opacity means that none
  // is given.
  static const EntitySpec spec{kIfcIndexedColourMap,
                               {ref(0, kMappedTo, {kIfcTessellatedFaceSet}), val(1, kOpacity),
                                ref(2, kColours, {kIfcColourRgbList}), val(3, kColourIndex)}};
  return create(model, spec, {mappedTo, opacity, colours, colourIndex});
}

VkDAIObjectId createIfcCurveStyle(VkDAI::Model* model, const VkString& name, const VkDAIObjectId& curveFont,
                                  const VkRxValue& curveWidth, const VkDAIObjectId& curveColour) {
  // The width is a generic value because IFC allows more than one type for it; the caller chooses
  // the type by the value it builds. The two reference rows come first in the table but read
  // positions 1 and 3.
  static const EntitySpec spec{
      kIfcCurveStyle,
      {optRef(1, kCurveFont, {kIfcCurveStyleFont, kIfcPreDefinedCurveFont, kIfcCurveStyleFontAndScaling}),
       optRef(3, kCurveColour, kColourKinds), val(0, kName), val(2, kCurveWidth)}};
  return create(model, spec, {name, curveFont, curveWidth, curveColour});
}

VkDAIObjectId createIfcCurveStyleFont(VkDAI::Model* model, const VkString& name,
                                      const VkArray<VkDAIObjectId>& patternList) {
  // The patterns repeat along the curve in array order, so the order decides how the line looks.
  static const EntitySpec spec{kIfcCurveStyleFont,
                               {refs(1, kPatternList, {kIfcCurveStyleFontPattern}), val(0, kName)}};
  return create(model, spec, {name, patternList});
}

VkDAIObjectId createIfcCurveStyleFontPattern(VkDAI::Model* model, double visibleSegmentLength,
                                             const VkRxValue& invisibleSegmentLength) {
  // One pattern is a dash followed by a gap. A dash-dot line therefore takes two instances, one
  // with a long visible part and one with a short one, both listed in the same font.
  static const EntitySpec spec{kIfcCurveStyleFontPattern,
                               {val(0, kVisibleSegmentLength), val(1, kInvisibleSegmentLength)}};
  return create(model, spec, {visibleSegmentLength, invisibleSegmentLength});
}

VkDAIObjectId createIfcDraughtingPreDefinedCurveFont(VkDAI::Model* model, const VkString& name) {
  // The name is the whole content of this entity, so a free name is refused here. A custom line
  // pattern goes through createIfcCurveStyleFont instead.
  static const EntitySpec spec{kIfcDraughtingPreDefinedCurveFont,
                               {val(0, kName).accepting(isDraughtingFontName, eNotInList)}};
  return create(model, spec, {name});
}

VkDAIObjectId createIfcFillAreaStyle(VkDAI::Model* model, const VkString& name,
                                     const VkArray<VkDAIObjectId>& fillStyles) {
  // A fill is either a plain colour or a hatching. The colour must be an IfcColourRgb itself,
  // which is narrower than the colour kinds accepted for curves and text.
  static const EntitySpec spec{
      kIfcFillAreaStyle, {refs(1, kFillStyles, {kIfcColourRgb, kIfcFillAreaStyleHatching}), val(0, kName)}};
  return create(model, spec, {name, fillStyles});
}

VkDAIObjectId createIfcFillAreaStyleHatching(VkDAI::Model* model, const VkDAIObjectId& hatchLineAppearance,
                                             const VkDAIObjectId& startOfNextHatchLine,
                                             const VkDAIObjectId& pointOfReferenceHatchLine,
                                             const VkDAIObjectId& patternStart, double hatchLineAngle) {
  // This overload takes the offset to the next line as an instance, such as the result of
  // createIfcOneDirectionRepeatFactor. Only the line style has a kind test; the other ids go
  // through plain value rows.
  static const EntitySpec spec{
      kIfcFillAreaStyleHatching,
      {ref(0, kHatchLineAppearance, {kIfcCurveStyle}), val(1, kStartOfNextHatchLine),
       val(2, kPointOfReferenceHatchLine), val(3, kPatternStart), val(4, kHatchLineAngle)}};
  return create(
      model, spec,
      {hatchLineAppearance, startOfNextHatchLine, pointOfReferenceHatchLine, patternStart, hatchLineAngle});
}

// Chosen when the third argument is a number instead of an id: the spacing is then written as a
// length, with no separate offset instance.
VkDAIObjectId createIfcFillAreaStyleHatching(VkDAI::Model* model, const VkDAIObjectId& hatchLineAppearance,
                                             double hatchLineDistance,
                                             const VkDAIObjectId& pointOfReferenceHatchLine,
                                             const VkDAIObjectId& patternStart, double hatchLineAngle) {
  // Two rows name the same attribute. Position 1 is the bare number, which is only checked;
  // position 2 is the typed value, which is written. A distance of 0.2 passes, while 0 or -0.2
  // fails with eNegativeValue. The extra value moves the reference point, pattern start and angle
  // to positions 3, 4 and 5, one later than in the other overload.
  static const EntitySpec spec{kIfcFillAreaStyleHatching,
                               {ref(0, kHatchLineAppearance, {kIfcCurveStyle}),
                                val(1, kStartOfNextHatchLine).checkOnly().greaterThan(1e-10, eNegativeValue),
                                val(2, kStartOfNextHatchLine), val(3, kPointOfReferenceHatchLine),
                                val(4, kPatternStart), val(5, kHatchLineAngle)}};
  // The attribute accepts either a length or an instance, so the number has to carry its type
  // name. A bare double would not say which alternative is meant.
  const VkRxValue distance(VkDAI::TypedValue("IfcPositiveLengthMeasure", hatchLineDistance));
  return create(model, spec,
                {hatchLineAppearance, hatchLineDistance, distance, pointOfReferenceHatchLine, patternStart,
                 hatchLineAngle});
}

VkDAIObjectId createIfcOneDirectionRepeatFactor(VkDAI::Model* model, const VkDAIObjectId& repeatFactor) {
  static const EntitySpec spec{kIfcOneDirectionRepeatFactor, {ref(0, kRepeatFactor, {kIfcVector})}};
  return create(model, spec, {repeatFactor});
}

VkDAIObjectId createIfcSurfaceStyle(VkDAI::Model* model, const VkString& name, const VkDAI::Enum& side,
                                    const VkArray<VkDAIObjectId>& styles) {
  // The styles read position 2 though their row comes first. Several aspects, such as shading and
  // textures, can be combined in one surface style through the array.
  static const EntitySpec spec{
      kIfcSurfaceStyle,
      {refs(2, kStyles,
            {kIfcSurfaceStyleShading, kIfcSurfaceStyleLighting, kIfcSurfaceStyleRefraction,
             kIfcSurfaceStyleWithTextures, kIfcExternallyDefinedSurfaceStyle}),
       val(0, kName), val(1, kSide)}};
  return create(model, spec, {name, side, styles});
}

VkDAIObjectId createIfcSurfaceStyleRendering(VkDAI::Model* model, const VkDAIObjectId& surfaceColour,
                                             const double* transparency, const VkRxValue& diffuseColour,
                                             const VkRxValue& transmissionColour,
                                             const VkRxValue& diffuseTransmissionColour,
                                             const VkRxValue& reflectionColour,
                                             const VkRxValue& specularColour,
                                             const VkRxValue& specularHighlight,
                                             const VkDAI::Enum& reflectanceMethod) {
  // Apart from the surface colour, which has to be an IfcColourRgb when given, the colours are
  // generic values, since IFC also allows a plain factor in their place. An empty one leaves its
  // attribute out. Transparency is a pointer instead, so a given 0 stays distinct from none.
  static const EntitySpec spec{
      kIfcSurfaceStyleRendering,
      {optRef(0, kSurfaceColour, {kIfcColourRgb}), val(1, kTransparency), val(2, kDiffuseColour).ifNotEmpty(),
       val(3, kTransmissionColour).ifNotEmpty(), val(4, kDiffuseTransmissionColour).ifNotEmpty(),
       val(5, kReflectionColour).ifNotEmpty(), val(6, kSpecularColour).ifNotEmpty(),
       val(7, kSpecularHighlight).ifNotEmpty(), val(8, kReflectanceMethod)}};
  return create(model, spec,
                {surfaceColour, transparency, diffuseColour, transmissionColour, diffuseTransmissionColour,
                 reflectionColour, specularColour, specularHighlight, reflectanceMethod});
}

VkDAIObjectId createIfcTextStyle(VkDAI::Model* model, const VkString& name,
                                 const VkDAIObjectId& textCharacterAppearance, const VkDAIObjectId& textStyle,
                                 const VkDAIObjectId& textFontStyle) {
  // The font is the only required reference; character appearance and text style may be null.
  // IfcPreDefinedTextFont is the supertype of IfcTextStyleFontModel, so the result of
  // createIfcTextStyleFontModel can be used as the font.
  static const EntitySpec spec{
      kIfcTextStyle,
      {optRef(1, kTextCharacterAppearance, {kIfcTextStyleForDefinedFont}),
       optRef(2, kTextStyle, {kIfcTextStyleWithBoxCharacteristics, kIfcTextStyleTextModel}),
       ref(3, kTextFontStyle, {kIfcPreDefinedTextFont, kIfcExternallyDefinedTextFont}), val(0, kName)}};
  return create(model, spec, {name, textCharacterAppearance, textStyle, textFontStyle});
}

VkDAIObjectId createIfcTextStyleFontModel(VkDAI::Model* model, const VkString& name,
                                          const VkArray<VkString>& fontFamily, const VkString& fontStyle,
                                          const VkString& fontVariant, const VkString& fontWeight,
                                          const VkRxValue& fontSize) {
  // A missing size and a missing name both give eInvalidArgument, so the code alone does not tell
  // a caller which one was absent. The size is a generic value, and the caller decides its measure
  // type.
  static const EntitySpec spec{
      kIfcTextStyleFontModel,
      {val(5, kFontSize).required(eInvalidArgument), val(0, kName).required(eInvalidArgument),
       val(1, kFontFamily), val(2, kFontStyle), val(3, kFontVariant), val(4, kFontWeight)}};
  return create(model, spec, {name, fontFamily, fontStyle, fontVariant, fontWeight, fontSize});
}

VkDAIObjectId createIfcTextStyleForDefinedFont(VkDAI::Model* model, const VkDAIObjectId& colour,
                                               const VkDAIObjectId& backgroundColour) {
  // The text colour is required, but a null background is accepted and means that none is set.
  static const EntitySpec spec{kIfcTextStyleForDefinedFont,
                               {ref(0, kColour, kColourKinds), optRef(1, kBackgroundColour, kColourKinds)}};
  return create(model, spec, {colour, backgroundColour});
}

VkDAIObjectId createIfcTextLiteralWithExtent(VkDAI::Model* model, const VkString& literal,
                                             const VkDAIObjectId& placement, const VkDAI::Enum& path,
                                             const VkDAIObjectId& extent, const VkString& boxAlignment) {
  // An empty literal is refused, so callers skip blank texts before they call. The alignment is
  // required as well and reads position 4, behind the placement, path and extent.
  static const EntitySpec spec{
      kIfcTextLiteralWithExtent,
      {val(0, kLiteral).required(eInvalidInput), val(4, kBoxAlignment).required(eInvalidInput),
       ref(1, kPlacement, kAxisPlacements), ref(3, kExtent, {kIfcPlanarExtent}), val(2, kPath)}};
  return create(model, spec, {literal, placement, path, extent, boxAlignment});
}

VkDAIObjectId createIfcPresentationStyleAssignment(VkDAI::Model* model,
                                                   const VkArray<VkDAIObjectId>& styles) {
  // Both rows read position 0, and the schema decides which one applies. IfcSymbolStyle exists
  // only in IFC2X3, so it is left out of the row for later schemas.
  static const EntitySpec spec{
      kIfcPresentationStyleAssignment,
      {refs(0, kStyles, {kIfcCurveStyle, kIfcFillAreaStyle, kIfcTextStyle, kIfcSurfaceStyle, kIfcSymbolStyle})
           .in(kIfc2x3),
       refs(0, kStyles, {kIfcCurveStyle, kIfcFillAreaStyle, kIfcTextStyle, kIfcSurfaceStyle})
           .in(kAfterIfc2x3)}};
  return create(model, spec, {styles});
}

VkDAIObjectId createIfcStyledItem(VkDAI::Model* model, const VkDAIObjectId& item,
                                  const VkArray<VkDAIObjectId>& styles, const VkString& name) {
  // In IFC2X3 a style has to be wrapped by createIfcPresentationStyleAssignment first, and the id
  // of that assignment goes in here. In later schemas the id of the style itself is passed, and an
  // assignment fails the kind test. The item may be null, as for a style that belongs to a
  // material and not to one shape.
  static const EntitySpec spec{kIfcStyledItem,
                               {optRef(0, kItem, {kIfcRepresentationItem}),
                                refs(1, kStyles, {kIfcPresentationStyleAssignment}).in(kIfc2x3),
                                refs(1, kStyles, {kIfcPresentationStyle}).in(kAfterIfc2x3), val(2, kName)}};
  return create(model, spec, {item, styles, name});
}

VkDAIObjectId createIfcStyledRepresentation(VkDAI::Model* model, const VkDAIObjectId& contextOfItems,
                                            const VkString& representationIdentifier,
                                            const VkString& representationType,
                                            const VkArray<VkDAIObjectId>& items) {
  // Collects styled items under a representation context. The kind test names the general
  // IfcRepresentationItem, so it does not by itself insist on styled items.
  static const EntitySpec spec{
      kIfcStyledRepresentation,
      {ref(0, kContextOfItems, {kIfcRepresentationContext}), refs(3, kItems, {kIfcRepresentationItem}),
       val(1, kRepresentationIdentifier), val(2, kRepresentationType)}};
  return create(model, spec, {contextOfItems, representationIdentifier, representationType, items});
}

VkDAIObjectId createIfcMaterialDefinitionRepresentation(VkDAI::Model* model, const VkString& name,
                                                        const VkString& description,
                                                        const VkArray<VkDAIObjectId>& representations,
                                                        const VkDAIObjectId& representedMaterial) {
  // Last step in giving a material its look: styled items go into a styled representation, and
  // that representation is tied to the material here. The material is required, so it has to be
  // written beforehand.
  static const EntitySpec spec{
      kIfcMaterialDefinitionRepresentation,
      {refs(2, kRepresentations, {kIfcRepresentation}), ref(3, kRepresentedMaterial, {kIfcMaterial}),
       val(0, kName), val(1, kDescription)}};
  return create(model, spec, {name, description, representations, representedMaterial});
}

VkDAIObjectId createIfcAnnotation(VkDAI::Model* model, const VkHvElement* element,
                                  const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                                  const VkDAIObjectId& placement, const VkDAIObjectId& representation) {
  // Positions 0 to 4 cover the five values of the call in order. The three -1 entries stand for
  // product fields that have no value in this list, so adding one means extending the list and
  // replacing its -1 with the new position.
  static const EntitySpec spec{kIfcAnnotation, productFields(0, 1, 2, -1, -1, -1, 3, 4)};
  return create(model, spec, {element, globalId, ownerHistory, placement, representation});
}

VkDAIObjectId createIfcAnnotationFillArea(VkDAI::Model* model, const VkDAIObjectId& outerBoundary,
                                          const VkArray<VkDAIObjectId>& innerBoundaries) {
  // The inner boundaries are the holes in the filled area. Outer and inner boundaries alike have
  // to be curves that already exist in the model.
  static const EntitySpec spec{
      kIfcAnnotationFillArea,
      {ref(0, kOuterBoundary, {kIfcCurve}), refsOrNull(1, kInnerBoundaries, {kIfcCurve})}};
  return create(model, spec, {outerBoundary, innerBoundaries});
}

}  // namespace WQ_IFCEXPORT
