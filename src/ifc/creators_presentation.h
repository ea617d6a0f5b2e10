#pragma once
// Creators of the presentation side of the model: colours and colour maps,
// curve styles and fonts, fill area styles and hatching, surface styles and
// their rendering, text styles and literals, style assignments, styled and
// material-definition representations, and annotations. Ready values
// (VkRxValue) are values the caller built for select attributes (a size, a
// colour or a factor); the empty value stands for one not given.

#include "dai/vk_dai_enum.h"
#include "dai/vk_dai_guid.h"
#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"
#include "kernel/vk_array.h"
#include "kernel/vk_rx_value.h"

namespace WQ_IFCEXPORT {

VkDAIObjectId createIfcColourRgb(VkDAI::Model* model, const VkString& name, double red, double green,
                                 double blue);
VkDAIObjectId createIfcColourRgbList(VkDAI::Model* model, const VkArray<VkArray<double>>& colourList);
VkDAIObjectId createIfcIndexedColourMap(VkDAI::Model* model, const VkDAIObjectId& mappedTo,
                                        const double* opacity, const VkDAIObjectId& colours,
                                        const VkArray<int>& colourIndex);

VkDAIObjectId createIfcCurveStyle(VkDAI::Model* model, const VkString& name, const VkDAIObjectId& curveFont,
                                  const VkRxValue& curveWidth, const VkDAIObjectId& curveColour);
VkDAIObjectId createIfcCurveStyleFont(VkDAI::Model* model, const VkString& name,
                                      const VkArray<VkDAIObjectId>& patternList);
VkDAIObjectId createIfcCurveStyleFontPattern(VkDAI::Model* model, double visibleSegmentLength,
                                             const VkRxValue& invisibleSegmentLength);
// One of "continuous", "chain", "chain double dash", "dashed", "dotted",
// "by layer" (exactly), else VkError(eNotInList).
VkDAIObjectId createIfcDraughtingPreDefinedCurveFont(VkDAI::Model* model, const VkString& name);

VkDAIObjectId createIfcFillAreaStyle(VkDAI::Model* model, const VkString& name,
                                     const VkArray<VkDAIObjectId>& fillStyles);
// The next hatch line given by a repeat factor (IFC2X3) or a vector.
VkDAIObjectId createIfcFillAreaStyleHatching(VkDAI::Model* model, const VkDAIObjectId& hatchLineAppearance,
                                             const VkDAIObjectId& startOfNextHatchLine,
                                             const VkDAIObjectId& pointOfReferenceHatchLine,
                                             const VkDAIObjectId& patternStart, double hatchLineAngle);
// The next hatch line given by its distance, above 1e-10 (else
// VkError(eNegativeValue)).
VkDAIObjectId createIfcFillAreaStyleHatching(VkDAI::Model* model, const VkDAIObjectId& hatchLineAppearance,
                                             double hatchLineDistance,
                                             const VkDAIObjectId& pointOfReferenceHatchLine,
                                             const VkDAIObjectId& patternStart, double hatchLineAngle);
VkDAIObjectId createIfcOneDirectionRepeatFactor(VkDAI::Model* model, const VkDAIObjectId& repeatFactor);

VkDAIObjectId createIfcSurfaceStyle(VkDAI::Model* model, const VkString& name, const VkDAI::Enum& side,
                                    const VkArray<VkDAIObjectId>& styles);
// Each of the six colour values is written unless it is the empty value.
VkDAIObjectId createIfcSurfaceStyleRendering(VkDAI::Model* model, const VkDAIObjectId& surfaceColour,
                                             const double* transparency, const VkRxValue& diffuseColour,
                                             const VkRxValue& transmissionColour,
                                             const VkRxValue& diffuseTransmissionColour,
                                             const VkRxValue& reflectionColour,
                                             const VkRxValue& specularColour,
                                             const VkRxValue& specularHighlight,
                                             const VkDAI::Enum& reflectanceMethod);

VkDAIObjectId createIfcTextStyle(VkDAI::Model* model, const VkString& name,
                                 const VkDAIObjectId& textCharacterAppearance, const VkDAIObjectId& textStyle,
                                 const VkDAIObjectId& textFontStyle);
// An empty font size, then an empty name, throw VkError(eInvalidArgument).
VkDAIObjectId createIfcTextStyleFontModel(VkDAI::Model* model, const VkString& name,
                                          const VkArray<VkString>& fontFamily, const VkString& fontStyle,
                                          const VkString& fontVariant, const VkString& fontWeight,
                                          const VkRxValue& fontSize);
VkDAIObjectId createIfcTextStyleForDefinedFont(VkDAI::Model* model, const VkDAIObjectId& colour,
                                               const VkDAIObjectId& backgroundColour);
// An empty literal, then an empty box alignment, throw VkError(eInvalidInput).
VkDAIObjectId createIfcTextLiteralWithExtent(VkDAI::Model* model, const VkString& literal,
                                             const VkDAIObjectId& placement, const VkDAI::Enum& path,
                                             const VkDAIObjectId& extent, const VkString& boxAlignment);

// IFC2X3 and IFC4 (the entity is gone from IFC4X3: a null id there); an
// IfcSymbolStyle is accepted in IFC2X3 only.
VkDAIObjectId createIfcPresentationStyleAssignment(VkDAI::Model* model, const VkArray<VkDAIObjectId>& styles);
// IFC2X3: style assignments; later schemas: presentation styles.
VkDAIObjectId createIfcStyledItem(VkDAI::Model* model, const VkDAIObjectId& item,
                                  const VkArray<VkDAIObjectId>& styles, const VkString& name);
VkDAIObjectId createIfcStyledRepresentation(VkDAI::Model* model, const VkDAIObjectId& contextOfItems,
                                            const VkString& representationIdentifier,
                                            const VkString& representationType,
                                            const VkArray<VkDAIObjectId>& items);
VkDAIObjectId createIfcMaterialDefinitionRepresentation(VkDAI::Model* model, const VkString& name,
                                                        const VkString& description,
                                                        const VkArray<VkDAIObjectId>& representations,
                                                        const VkDAIObjectId& representedMaterial);

// The product attributes, with Name and ObjectType from the element; no Tag.
VkDAIObjectId createIfcAnnotation(VkDAI::Model* model, const VkHvElement* element,
                                  const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                                  const VkDAIObjectId& placement, const VkDAIObjectId& representation);
VkDAIObjectId createIfcAnnotationFillArea(VkDAI::Model* model, const VkDAIObjectId& outerBoundary,
                                          const VkArray<VkDAIObjectId>& innerBoundaries);

}  // namespace WQ_IFCEXPORT
