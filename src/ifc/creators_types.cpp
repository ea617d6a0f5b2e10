/*
 * Creates IFC type objects for elements, and the lining and panel property sets of doors and
 * windows. A type creator names its entity and own attributes in a static spec; createType then
 * puts the element, its GlobalId, the owner history and the two lists in front of the creator's
 * own arguments and calls create. Specs address arguments by position, so the order of an argument
 * list and the offsets in its spec must change together. The specs are built once and reused, so
 * whatever varies between calls is decided by conditions that read the arguments or the export
 * context. createGenericType instead takes its entity from an EntityTypeInfo record and finishes
 * the instance itself before appending it.
 */
#include "ifc/creators_types.h"

#include "dai/vk_dai_entity.h"
#include "dai/vk_dai_text.h"
#include "ifc/creator_table.h"
#include "ifc/global_id.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {
namespace {

using namespace VkIfc;
using namespace creator;

// Argument positions of the type creators: the element, the GlobalId and
// owner history taken for it, the two lists, then the creator's own.
enum : int { kElementArg, kGuidArg, kOwnerArg, kPropertySetsArg, kMapsArg, kOwnArg };

// Joins the fields shared by the types with the creator's own. Without own fields, as for
// kIfcTypeObject, only the shared ones remain.
EntitySpec typeSpec(EntityId entity, Fields own = {}) {
  return {entity, {typeProductFields(kElementArg, kGuidArg, kOwnerArg, kPropertySetsArg, kMapsArg), own}};
}

// The offset counts from the creator's first own argument: the five shared ones take positions 0
// to 4, so own(0, ...) reads argument 5 and own(1, ...) argument 6.
Field own(int offset, AttributeId attribute) {
  return val(kOwnArg + offset, attribute);
}

// Passed to ifTrue as a function, not as a value, because a static spec outlives the call that
// built it and the export context has to be asked anew. The arguments play no part in the answer.
bool outsideReferenceView(Args) {
  return !exportContext()->isIfc4ReferenceView();
}

// The braced list below has to follow the argument position enum exactly. Own arguments may differ
// in type, text, enumeration or bool, since each is wrapped in an Arg, and they keep the order in
// which the creator passes them.
template <class... Own>
VkDAIObjectId createType(VkDAI::Model* model, const EntitySpec& spec, const VkHvElement* typeElement,
                         const IdList& hasPropertySets, const IdList& representationMaps,
                         const Own&... ownArgs) {
  const VkDAI::CompressedGUID globalId = getElementGuid(typeElement);
  const VkDAIObjectId ownerHistory = getOwnerHistory();
  return create(model, spec,
                {typeElement, globalId, ownerHistory, hasPropertySets, representationMaps, Arg(ownArgs)...});
}

// Argument positions of the lining and panel property creators.
enum : int { kPropGuidArg, kPropOwnerArg, kPropNameArg, kPropDescriptionArg, kPropOwnArg };

// Positions 0 to 3 hold the root attributes, the measures follow from 4 in the order listed, and
// the style comes after them. styleOffset must therefore equal the number of measures: ten of them
// take 4 to 13 and put the style at 14. The style's field is entered before the measures although
// its argument comes last; the position, not the place in the list, ties a field to its argument.
EntitySpec propertiesSpec(EntityId entity, std::initializer_list<AttributeId> measures, int styleOffset) {
  Fields fields = rootFields(kPropGuidArg, kPropOwnerArg, kPropNameArg, kPropDescriptionArg);
  fields.push_back(optRef(kPropOwnArg + styleOffset, kShapeAspectStyle, {kIfcShapeAspect}));
  int offset = 0;
  // Each measure takes the next position, so leaving one out or reordering the list shifts values
  // onto the wrong attributes.
  for (const AttributeId measure : measures) fields.push_back(val(kPropOwnArg + offset++, measure));
  return {entity, fields};
}

}  // namespace

// The parameter names are part of the contract, as the argument macro below repeats them. Both
// macros are undefined after the last type creator.
#define WQ_TYPE_PARAMS                                                                \
  VkDAI::Model *model, const VkHvElement *typeElement, const IdList &hasPropertySets, \
      const IdList &representationMaps
// Expects a local named spec in the creator; one that chooses between specs has to write its
// arguments out.
#define WQ_TYPE_ARGUMENTS model, spec, typeElement, hasPropertySets, representationMaps

// The pattern of the plain type creators: a single own argument, at position 5, goes to
// PredefinedType. The spec is built on the first call and must not capture anything from it.
VkDAIObjectId createIfcBeamType(WQ_TYPE_PARAMS, const VkAnsiString& predefinedType) {
  static const EntitySpec spec = typeSpec(kIfcBeamType, {own(0, kPredefinedType)});
  return createType(WQ_TYPE_ARGUMENTS, predefinedType);
}

VkDAIObjectId createIfcColumnType(WQ_TYPE_PARAMS, const VkAnsiString& predefinedType) {
  static const EntitySpec spec = typeSpec(kIfcColumnType, {own(0, kPredefinedType)});
  return createType(WQ_TYPE_ARGUMENTS, predefinedType);
}

VkDAIObjectId createIfcMemberType(WQ_TYPE_PARAMS, const VkAnsiString& predefinedType) {
  static const EntitySpec spec = typeSpec(kIfcMemberType, {own(0, kPredefinedType)});
  return createType(WQ_TYPE_ARGUMENTS, predefinedType);
}

VkDAIObjectId createIfcWallType(WQ_TYPE_PARAMS, const VkString& predefinedType) {
  static const EntitySpec spec = typeSpec(kIfcWallType, {own(0, kPredefinedType)});
  return createType(WQ_TYPE_ARGUMENTS, predefinedType);
}

VkDAIObjectId createIfcPipeSegmentType(WQ_TYPE_PARAMS, const VkString& predefinedType) {
  static const EntitySpec spec = typeSpec(kIfcPipeSegmentType, {own(0, kPredefinedType)});
  return createType(WQ_TYPE_ARGUMENTS, predefinedType);
}

VkDAIObjectId createIfcCurtainWallType(WQ_TYPE_PARAMS, const VkString& predefinedType) {
  static const EntitySpec spec = typeSpec(kIfcCurtainWallType, {own(0, kPredefinedType)});
  return createType(WQ_TYPE_ARGUMENTS, predefinedType);
}

// When the schema is kIfc4 this makes a footing type; otherwise it makes a plain type object. That
// entity has neither representation maps nor a predefined type, so the maps are replaced by an
// empty list and predefinedType is not passed on.
VkDAIObjectId createIfcFootingType(WQ_TYPE_PARAMS, const VkString& predefinedType) {
  static const EntitySpec footingType = typeSpec(kIfcFootingType, {own(0, kPredefinedType)});
  static const EntitySpec typeObject = typeSpec(kIfcTypeObject);
  if (schemaOf(*model) == kIfc4) {
    return createType(model, footingType, typeElement, hasPropertySets, representationMaps, predefinedType);
  }
  return createType(model, typeObject, typeElement, hasPropertySets, IdList());
}

// Both own arguments have the same text type, so swapping them would compile and exchange
// AssemblyPlace and PredefinedType.
VkDAIObjectId createIfcFurnitureType(WQ_TYPE_PARAMS, const VkAnsiString& assemblyPlace,
                                     const VkAnsiString& predefinedType) {
  static const EntitySpec spec =
      typeSpec(kIfcFurnitureType, {own(0, kAssemblyPlace), own(1, kPredefinedType)});
  return createType(WQ_TYPE_ARGUMENTS, assemblyPlace, predefinedType);
}

VkDAIObjectId createIfcSpaceType(WQ_TYPE_PARAMS, const VkAnsiString& predefinedType) {
  static const EntitySpec spec = typeSpec(kIfcSpaceType, {own(0, kPredefinedType)});
  return createType(WQ_TYPE_ARGUMENTS, predefinedType);
}

VkDAIObjectId createIfcSystemFurnitureElementType(WQ_TYPE_PARAMS, const VkAnsiString& predefinedType) {
  static const EntitySpec spec = typeSpec(kIfcSystemFurnitureElementType, {own(0, kPredefinedType)});
  return createType(WQ_TYPE_ARGUMENTS, predefinedType);
}

// Two attributes depend on more than their own value. ParameterTakesPrecedence is left out for the
// IFC4 reference view, and the user-defined text is written only when the operation type says
// USERDEFINED.
VkDAIObjectId createIfcDoorType(WQ_TYPE_PARAMS, const VkAnsiString& predefinedType,
                                const VkAnsiString& operationType, bool parameterTakesPrecedence,
                                const VkAnsiString& userDefinedOperationType) {
  static const EntitySpec spec =
      typeSpec(kIfcDoorType, {own(0, kPredefinedType), own(1, kOperationType),
                              own(2, kParameterTakesPrecedence).ifTrue(outsideReferenceView),
                              own(3, kUserDefinedOperationType).ifTrue([](Args a) {
                                // Reads operationType at position 6, ignoring case: "UserDefined"
                                // lets the text through, "SINGLE_SWING_LEFT" holds it back. If the
                                // own arguments are reordered, this index has to move with them.
                                return a[kOwnArg + 1].text().iEquals(L"USERDEFINED");
                              })});
  return createType(WQ_TYPE_ARGUMENTS, predefinedType, operationType, parameterTakesPrecedence,
                    userDefinedOperationType);
}

// Works like the door type, with the partitioning type in the role of the operation type.
VkDAIObjectId createIfcWindowType(WQ_TYPE_PARAMS, const VkAnsiString& predefinedType,
                                  const VkAnsiString& partitioningType, bool parameterTakesPrecedence,
                                  const VkAnsiString& userDefinedPartitioningType) {
  static const EntitySpec spec =
      typeSpec(kIfcWindowType, {own(0, kPredefinedType), own(1, kPartitioningType),
                                own(2, kParameterTakesPrecedence).ifTrue(outsideReferenceView),
                                own(3, kUserDefinedPartitioningType).ifNotEmpty().ifTrue([](Args a) {
                                  // Both conditions are set on the field: the text must not be
                                  // empty and the partitioning type at position 6 must be
                                  // USERDEFINED.
                                  return a[kOwnArg + 1].text().iEquals(L"USERDEFINED");
                                })});
  return createType(WQ_TYPE_ARGUMENTS, predefinedType, partitioningType, parameterTakesPrecedence,
                    userDefinedPartitioningType);
}

// Unlike the door type, the style writes ParameterTakesPrecedence without asking for the reference
// view. The operation type comes as text and the construction type as an enumeration value.
VkDAIObjectId createIfcDoorStyle(WQ_TYPE_PARAMS, const VkAnsiString& operationType,
                                 const VkDAI::Enum& constructionType, bool parameterTakesPrecedence,
                                 bool sizeable) {
  static const EntitySpec spec =
      typeSpec(kIfcDoorStyle, {own(0, kOperationType), own(1, kConstructionType),
                               own(2, kParameterTakesPrecedence), own(3, kSizeable)});
  return createType(WQ_TYPE_ARGUMENTS, operationType, constructionType, parameterTakesPrecedence, sizeable);
}

// The construction type comes first here, the reverse of the door style. Both are VkDAI::Enum, so
// a call that copies the door's order still compiles and swaps the two attributes.
VkDAIObjectId createIfcWindowStyle(WQ_TYPE_PARAMS, const VkDAI::Enum& constructionType,
                                   const VkDAI::Enum& operationType, bool parameterTakesPrecedence,
                                   bool sizeable) {
  static const EntitySpec spec =
      typeSpec(kIfcWindowStyle, {own(0, kConstructionType), own(1, kOperationType),
                                 own(2, kParameterTakesPrecedence), own(3, kSizeable)});
  return createType(WQ_TYPE_ARGUMENTS, constructionType, operationType, parameterTakesPrecedence, sizeable);
}

#undef WQ_TYPE_ARGUMENTS
#undef WQ_TYPE_PARAMS

// The ten measures must stand in the same order in the parameters, the attribute list and the
// argument list. Since they are all pointers to double, the compiler does not notice two that are
// exchanged.
VkDAIObjectId createIfcDoorLiningProperties(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                            const VkDAIObjectId& ownerHistory, const VkString& name,
                                            const VkString& description, const double* liningDepth,
                                            const double* liningThickness, const double* thresholdDepth,
                                            const double* thresholdThickness, const double* transomThickness,
                                            const double* transomOffset, const double* liningOffset,
                                            const double* thresholdOffset, const double* casingThickness,
                                            const double* casingDepth,
                                            const VkDAIObjectId& shapeAspectStyle) {
  static const EntitySpec spec =
      propertiesSpec(kIfcDoorLiningProperties,
                     {kLiningDepth, kLiningThickness, kThresholdDepth, kThresholdThickness, kTransomThickness,
                      kTransomOffset, kLiningOffset, kThresholdOffset, kCasingThickness, kCasingDepth},
                     10);
  return create(model, spec,
                {globalId, ownerHistory, name, description, liningDepth, liningThickness, thresholdDepth,
                 thresholdThickness, transomThickness, transomOffset, liningOffset, thresholdOffset,
                 casingThickness, casingDepth, shapeAspectStyle});
}

// Depth and width are numbers, while operation and position are enumeration values; all four count
// as measures for the offsets, so they take positions 4 to 7 and the style takes 8.
VkDAIObjectId createIfcDoorPanelProperties(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                           const VkDAIObjectId& ownerHistory, const VkString& name,
                                           const VkString& description, const double* panelDepth,
                                           const VkDAI::Enum& panelOperation, const double* panelWidth,
                                           const VkDAI::Enum& panelPosition,
                                           const VkDAIObjectId& shapeAspectStyle) {
  static const EntitySpec spec =
      propertiesSpec(kIfcDoorPanelProperties, {kPanelDepth, kPanelOperation, kPanelWidth, kPanelPosition}, 4);
  return create(model, spec,
                {globalId, ownerHistory, name, description, panelDepth, panelOperation, panelWidth,
                 panelPosition, shapeAspectStyle});
}

// Eight measures take positions 4 to 11, which puts the style at 12. The first and second offsets
// of transoms and mullions are neighbours of the same type, so their order needs care.
VkDAIObjectId createIfcWindowLiningProperties(
    VkDAI::Model* model, const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
    const VkString& name, const VkString& description, const double* liningDepth,
    const double* liningThickness, const double* transomThickness, const double* mullionThickness,
    const double* firstTransomOffset, const double* secondTransomOffset, const double* firstMullionOffset,
    const double* secondMullionOffset, const VkDAIObjectId& shapeAspectStyle) {
  static const EntitySpec spec =
      propertiesSpec(kIfcWindowLiningProperties,
                     {kLiningDepth, kLiningThickness, kTransomThickness, kMullionThickness,
                      kFirstTransomOffset, kSecondTransomOffset, kFirstMullionOffset, kSecondMullionOffset},
                     8);
  return create(model, spec,
                {globalId, ownerHistory, name, description, liningDepth, liningThickness, transomThickness,
                 mullionThickness, firstTransomOffset, secondTransomOffset, firstMullionOffset,
                 secondMullionOffset, shapeAspectStyle});
}

// The two enumeration values come before the two frame sizes, and the attribute list follows that
// order; the style is argument 8.
VkDAIObjectId createIfcWindowPanelProperties(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                                             const VkDAIObjectId& ownerHistory, const VkString& name,
                                             const VkString& description, const VkDAI::Enum& operationType,
                                             const VkDAI::Enum& panelPosition, const double* frameDepth,
                                             const double* frameThickness,
                                             const VkDAIObjectId& shapeAspectStyle) {
  static const EntitySpec spec = propertiesSpec(
      kIfcWindowPanelProperties, {kOperationType, kPanelPosition, kFrameDepth, kFrameThickness}, 4);
  return create(model, spec,
                {globalId, ownerHistory, name, description, operationType, panelPosition, frameDepth,
                 frameThickness, shapeAspectStyle});
}

namespace {

// Literals every type of these entities carries, whatever the record says.
struct FixedTypeLiteral {
  // Matched through the model's own entity definition of this name, not by comparing text.
  const char* entity;
  AttributeId attribute;
};
// The dedicated creators take these three values from their caller; createGenericType has no
// argument for them and writes NOTDEFINED.
constexpr FixedTypeLiteral kFixedTypeLiterals[] = {{"IfcWindowType", kPartitioningType},
                                                   {"IfcDoorType", kOperationType},
                                                   {"IfcFurnitureType", kAssemblyPlace}};

}  // namespace

// Makes a type whose entity is known only at run time. A null id means that no type was made: the
// record has no usable type entity, or build returned no instance.
VkDAIObjectId createGenericType(const EntityTypeInfo& entityType, const VkHvElement* typeElement,
                                const VkDAI::CompressedGUID& globalId, VkDAI::Model* model,
                                const IdList& hasPropertySets, const IdList& representationMaps) {
  // Only the fields of this spec are used; its entity is dropped, since build is given the real
  // one.
  static const Fields fields = typeSpec(kIfcTypeObject).fields;
  const VkDAI::Entity* typeEntity = entityType.getTypeEntity();
  if (!typeEntity) {
    const VkDAI::Entity* entity = entityType.getEntity();
    // A record without a type entity is still accepted for building element proxies, whatever the
    // case of the name, and gets the proxy type looked up in this model. Other entities end here
    // with a null id.
    if (!entity || !VkDAI::asciiIEquals(entity->name().view(), "IfcBuildingElementProxy"))
      return VkDAIObjectId();
    typeEntity = entityIn(*model, kIfcBuildingElementProxyType);
  }
  // A valid GlobalId from the caller wins; otherwise it is derived from the element, as in
  // createType.
  const VkDAI::CompressedGUID guid = globalId.isValid() ? globalId : getElementGuid(typeElement);
  const VkDAIObjectId ownerHistory = getOwnerHistory();
  // build is used instead of create because the instance still receives attributes below before it
  // joins the model.
  VkIfcInstancePtr instance = build(model, typeEntity, fields,
                                    {typeElement, guid, ownerHistory, hasPropertySets, representationMaps});
  if (!instance) return VkDAIObjectId();
  if (const VkAnsiString predefined = entityType.getPredefinedType(); !predefined.isEmpty()) {
    // A type entity without PredefinedType (an IFC2X3 style) is still made.
    creator::put(*instance, kPredefinedType, predefined);
  }
  for (const FixedTypeLiteral& literal : kFixedTypeLiterals) {
    // Definitions are compared by pointer, so only the exact entity matches, not one derived from
    // it. typeEntity is not null at this point, so a lookup that gave null could not match.
    if (typeEntity == model->getEntityDefinition(literal.entity))
      creator::put(*instance, literal.attribute, "NOTDEFINED");
  }
  // Comes after the writes above, so that it works on an instance that already has their values,
  // and before append, so that the model receives it completed.
  completeRequiredAttributes(*instance);
  return append(model, instance);
}

}  // namespace WQ_IFCEXPORT
