/*
 * Creates the IFC instances for physical building elements and returns their ids in the model. A
 * creator for a fixed entity pairs a static table, which says which argument position feeds which
 * attribute, with the values of the current call, and hands both to create. The five shared
 * arguments come first and the creator's own follow, so table and call are tied together by
 * position alone. createGenericElement handles entities known only at run time: it builds the
 * instance from the shared table, sets the remaining attributes by hand and appends it to the
 * model last.
 */
#include "ifc/creators_elements.h"

#include "dai/vk_dai_entity.h"
#include "dai/vk_dai_text.h"
#include "ifc/creator_table.h"

namespace WQ_IFCEXPORT {
namespace {

using namespace VkIfc;
using namespace creator;

// Argument positions shared by every element creator.
enum : int { kElementArg, kGuidArg, kOwnerArg, kPlacementArg, kRepresentationArg, kOwnArg };

// The element attributes, then the creator's own fields.
EntitySpec elementSpec(EntityId entity, Fields own = {}) {
  // The constants passed here are positions in the argument list, not values, so they must keep
  // the order in which createWithSpec lists its arguments.
  return {entity, {elementFields(kElementArg, kGuidArg, kOwnerArg, kPlacementArg, kRepresentationArg), own}};
}

// The offset counts from the creator's first own argument: with kOwnArg being 5, own(2, ...) reads
// argument 7. Two fields may use the same offset when one argument feeds two attributes.
Field own(int offset, AttributeId attribute) {
  return val(kOwnArg + offset, attribute);
}

// Shared by the door and window tables, where it decides whether the free-text type is written
// next to the enumeration value.
bool isUserDefined(const Arg& arg) {
  return arg.text().iEquals(L"USERDEFINED");
}

// The IFC2X3 composition of a proxy: a type that says something.
bool isMeaningfulComposition(Args a) {
  // Reads the first own argument, so it only fits tables whose type sits at offset 0. NOTDEFINED
  // has to be held back because IFC2X3's composition enumeration knows only COMPLEX, ELEMENT and
  // PARTIAL.
  const VkString type = a[kOwnArg].text();
  return !type.isEmpty() && !type.iEquals(L"NOTDEFINED");
}

// Own arguments are appended in call order, the first landing at position 5. Reordering them in a
// creator without changing the offsets in its table would compile and still write values to the
// wrong attributes.
template <class... Own>
VkDAIObjectId createWithSpec(VkDAI::Model* model, const EntitySpec& spec, const VkHvElement* element,
                             const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                             const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                             const Own&... ownArgs) {
  return create(model, spec, {element, globalId, ownerHistory, placement, representation, Arg(ownArgs)...});
}

}  // namespace

// The parameter names matter: WQ_ELEMENT_ARGUMENTS picks them up by name, along with a local
// called spec that each creator using it must declare first. Both macros are undefined after the
// last such creator.
#define WQ_ELEMENT_PARAMS                                                                 \
  VkDAI::Model *model, const VkHvElement *element, const VkDAI::CompressedGUID &globalId, \
      const VkDAIObjectId &ownerHistory, const VkDAIObjectId &placement, const VkDAIObjectId &representation
#define WQ_ELEMENT_ARGUMENTS model, spec, element, globalId, ownerHistory, placement, representation

VkDAIObjectId createIfcBeam(WQ_ELEMENT_PARAMS, const VkAnsiString& predefinedType) {
  // Built on the first call and reused afterwards, here and in the other creators. A table must
  // therefore hold only positions, constants and conditions; a value taken from the current call
  // would be frozen for all later ones.
  static const EntitySpec spec = elementSpec(kIfcBeam, {own(0, kPredefinedType)});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, predefinedType);
}

VkDAIObjectId createIfcBuildingElementProxy(WQ_ELEMENT_PARAMS, const VkAnsiString& type) {
  // Both fields read the same argument. The condition guards CompositionType only, so a NOTDEFINED
  // type is still offered to PredefinedType.
  static const EntitySpec spec =
      elementSpec(kIfcBuildingElementProxy,
                  {own(0, kCompositionType).ifTrue(isMeaningfulComposition), own(0, kPredefinedType)});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, type);
}

VkDAIObjectId createIfcColumn(WQ_ELEMENT_PARAMS, const VkAnsiString& predefinedType) {
  static const EntitySpec spec = elementSpec(kIfcColumn, {own(0, kPredefinedType)});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, predefinedType);
}

VkDAIObjectId createIfcCovering(WQ_ELEMENT_PARAMS, const VkString& predefinedType) {
  static const EntitySpec spec = elementSpec(kIfcCovering, {own(0, kPredefinedType)});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, predefinedType);
}

VkDAIObjectId createIfcCurtainWall(WQ_ELEMENT_PARAMS, const VkAnsiString& predefinedType) {
  static const EntitySpec spec = elementSpec(kIfcCurtainWall, {own(0, kPredefinedType)});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, predefinedType);
}

VkDAIObjectId createIfcDistributionPort(WQ_ELEMENT_PARAMS, const VkDAI::Enum& flowDirection) {
  // A port is a product but not an element in the IFC sense, hence productFields and no Tag.
  // Placement and representation keep positions 3 and 4, so createWithSpec serves it unchanged;
  // the three -1 entries match no argument of the call.
  static const EntitySpec spec{
      kIfcDistributionPort,
      {productFields(kElementArg, kGuidArg, kOwnerArg, -1, -1, -1, kPlacementArg, kRepresentationArg),
       own(0, kFlowDirection)}};
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, flowDirection);
}

VkDAIObjectId createIfcDoor(WQ_ELEMENT_PARAMS, const double* overallHeight, const double* overallWidth,
                            const VkString& predefinedType, const VkString& operationType,
                            const VkString& userDefinedOperationType) {
  static const EntitySpec spec =
      elementSpec(kIfcDoor, {own(0, kOverallHeight), own(1, kOverallWidth),
                             own(2, kPredefinedType).ifNotEmpty(), own(3, kOperationType).ifNotEmpty(),
                             own(4, kUserDefinedOperationType).ifNotEmpty().ifTrue([](Args a) {
                               // Indexes the argument list, not the fields: 5 + 3 = 8 is
                               // operationType. With "UserDefined" there, a non-empty text is
                               // written; with "SINGLE_SWING_LEFT" the text is dropped. Keep the
                               // index in step if own arguments are added or moved.
                               return isUserDefined(a[kOwnArg + 3]);
                             })});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, overallHeight, overallWidth, predefinedType, operationType,
                        userDefinedOperationType);
}

VkDAIObjectId createIfcElementAssembly(WQ_ELEMENT_PARAMS, const VkDAI::Enum* assemblyPlace,
                                       const VkDAI::Enum& predefinedType) {
  static const EntitySpec spec =
      elementSpec(kIfcElementAssembly, {own(0, kAssemblyPlace), own(1, kPredefinedType)});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, assemblyPlace, predefinedType);
}

VkDAIObjectId createIfcFlowSegment(WQ_ELEMENT_PARAMS) {
  static const EntitySpec spec = elementSpec(kIfcFlowSegment);
  return createWithSpec(WQ_ELEMENT_ARGUMENTS);
}

VkDAIObjectId createIfcFooting(WQ_ELEMENT_PARAMS, const VkAnsiString& predefinedType) {
  static const EntitySpec spec = elementSpec(kIfcFooting, {own(0, kPredefinedType)});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, predefinedType);
}

VkDAIObjectId createIfcMember(WQ_ELEMENT_PARAMS, const VkAnsiString& predefinedType) {
  static const EntitySpec spec = elementSpec(kIfcMember, {own(0, kPredefinedType).ifNotEmpty()});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, predefinedType);
}

VkDAIObjectId createIfcOpeningElement(WQ_ELEMENT_PARAMS) {
  // The value is a constant of the table, so the creator passes no own argument for it.
  static const EntitySpec spec = elementSpec(kIfcOpeningElement, {fixed(kPredefinedType, "OPENING")});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS);
}

VkDAIObjectId createIfcPlate(WQ_ELEMENT_PARAMS, const VkAnsiString& predefinedType) {
  static const EntitySpec spec = elementSpec(kIfcPlate, {own(0, kPredefinedType)});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, predefinedType);
}

VkDAIObjectId createIfcRailing(WQ_ELEMENT_PARAMS, const VkAnsiString& predefinedType) {
  static const EntitySpec spec = elementSpec(kIfcRailing, {own(0, kPredefinedType)});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, predefinedType);
}

VkDAIObjectId createIfcRamp(WQ_ELEMENT_PARAMS, const VkAnsiString& type) {
  // ShapeType and PredefinedType are the two schemas' names for the same information, so one
  // argument feeds both and the model's schema decides which is written. Roofs and stairs work the
  // same way.
  static const EntitySpec spec = elementSpec(kIfcRamp, {own(0, kShapeType), own(0, kPredefinedType)});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, type);
}

VkDAIObjectId createIfcRampFlight(WQ_ELEMENT_PARAMS, const VkAnsiString& predefinedType) {
  static const EntitySpec spec = elementSpec(kIfcRampFlight, {own(0, kPredefinedType).ifNotEmpty()});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, predefinedType);
}

VkDAIObjectId createIfcRoof(WQ_ELEMENT_PARAMS, const VkAnsiString& type) {
  static const EntitySpec spec = elementSpec(kIfcRoof, {own(0, kShapeType), own(0, kPredefinedType)});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, type);
}

VkDAIObjectId createIfcSlab(WQ_ELEMENT_PARAMS, const VkAnsiString& predefinedType) {
  static const EntitySpec spec = elementSpec(kIfcSlab, {own(0, kPredefinedType)});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, predefinedType);
}

VkDAIObjectId createIfcStair(WQ_ELEMENT_PARAMS, const VkAnsiString& type) {
  static const EntitySpec spec = elementSpec(kIfcStair, {own(0, kShapeType), own(0, kPredefinedType)});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, type);
}

VkDAIObjectId createIfcStairFlight(WQ_ELEMENT_PARAMS, const int* numberOfRiser, const int* numberOfTreads,
                                   const double* riserHeight, const double* treadLength,
                                   const VkAnsiString& predefinedType) {
  // Six fields but five arguments: the riser count is listed under both schema spellings at offset
  // 0, so the tread count is at offset 1 and predefinedType at offset 4, which is argument 9.
  static const EntitySpec spec = elementSpec(
      kIfcStairFlight, {own(0, kNumberOfRiser), own(0, kNumberOfRisers), own(1, kNumberOfTreads),
                        own(2, kRiserHeight), own(3, kTreadLength), own(4, kPredefinedType).ifNotEmpty()});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, numberOfRiser, numberOfTreads, riserHeight, treadLength,
                        predefinedType);
}

VkDAIObjectId createIfcWall(WQ_ELEMENT_PARAMS, const VkString& predefinedType) {
  static const EntitySpec spec = elementSpec(kIfcWall, {own(0, kPredefinedType)});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, predefinedType);
}

VkDAIObjectId createIfcWallStandardCase(WQ_ELEMENT_PARAMS, const VkString& predefinedType) {
  static const EntitySpec standardCase = elementSpec(kIfcWallStandardCase);
  static const EntitySpec wall = elementSpec(kIfcWall, {own(0, kPredefinedType)});
  // Both tables are called with the same arguments. The standard case has no field for position 5,
  // so predefinedType goes unused in IFC2X3.
  const EntitySpec& spec = schemaOf(*model) == kIfc2x3 ? standardCase : wall;
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, predefinedType);
}

VkDAIObjectId createIfcWindow(WQ_ELEMENT_PARAMS, const double* overallHeight, const double* overallWidth,
                              const VkString& predefinedType, const VkAnsiString& partitioningType,
                              const VkString& userDefinedPartitioningType) {
  static const EntitySpec spec =
      elementSpec(kIfcWindow, {own(0, kOverallHeight), own(1, kOverallWidth),
                               own(2, kPredefinedType).ifNotEmpty(), own(3, kPartitioningType),
                               own(4, kUserDefinedPartitioningType).ifNotEmpty().ifTrue([](Args a) {
                                 // Argument 8 is partitioningType here, by the same count as for
                                 // doors.
                                 return isUserDefined(a[kOwnArg + 3]);
                               })});
  return createWithSpec(WQ_ELEMENT_ARGUMENTS, overallHeight, overallWidth, predefinedType, partitioningType,
                        userDefinedPartitioningType);
}

#undef WQ_ELEMENT_ARGUMENTS
#undef WQ_ELEMENT_PARAMS

namespace {

// The attribute that holds a record's predefined type in IFC2X3, by entity;
// null where IFC2X3 has none for it.
const char* ifc2x3PredefinedAttribute(std::string_view entityName) {
  // Names are compared without regard to case.
  for (const char* shaped : {"IfcRamp", "IfcRoof", "IfcStair"}) {
    if (VkDAI::asciiIEquals(entityName, shaped)) return "ShapeType";
  }
  if (VkDAI::asciiIEquals(entityName, "IfcElectricDistributionPoint")) return "DistributionPointFunction";
  if (VkDAI::asciiIEquals(entityName, "IfcDistributionPort")) return nullptr;
  // The default for every name not handled above. It goes by name alone, without consulting the
  // schema, so a further exception needs its own line.
  return "PredefinedType";
}

}  // namespace

VkDAIObjectId createGenericElement(const EntityTypeInfo& entityType, VkDAI::Model* model,
                                   const VkHvElement* element, const VkDAI::CompressedGUID& globalId,
                                   const VkDAIObjectId& ownerHistory, const VkDAIObjectId& placement,
                                   const VkDAIObjectId& representation, const VkAnsiString& predefinedType) {
  // Only the field list of this table is used; the proxy entity in it is ignored, since the entity
  // is chosen for each call.
  static const Fields fields = elementSpec(kIfcBuildingElementProxy).fields;
  const VkDAI::Entity* entity = entityType.getEntity();
  if (!entity) entity = entityIn(*model, kIfcBuildingElementProxy);
  VkIfcInstancePtr instance =
      build(model, entity, fields, {element, globalId, ownerHistory, placement, representation});
  // Nothing has been appended at this point, so a failed build returns a default id and adds no
  // instance here.
  if (!instance) return VkDAIObjectId();

  const std::string_view name = entity->name().view();
  const bool ifc2x3 = schemaOf(*model) == kIfc2x3;
  // In IFC2X3 the argument is ignored even when given: for a roof with argument "FLAT_ROOF" and
  // recorded "GABLE_ROOF", ShapeType becomes GABLE_ROOF, whereas IFC4 gets PredefinedType
  // FLAT_ROOF. An empty argument falls back to the record in every schema, and if that is empty
  // too, no type is set here.
  if (!predefinedType.isEmpty() && !ifc2x3) {
    creator::put(*instance, kPredefinedType, predefinedType);
  } else if (const VkAnsiString recorded = entityType.getPredefinedType(); !recorded.isEmpty()) {
    // A null name means there is no attribute to set, and the recorded type is dropped.
    if (const char* attribute = ifc2x3 ? ifc2x3PredefinedAttribute(name) : "PredefinedType") {
      creator::put(*instance, std::string_view(attribute), VkRxValue(recorded));
    }
  }
  // Must run before the completion step, which fills required attributes still without value;
  // IFC2X3 requires CompositionType on a site.
  if (VkDAI::asciiIEquals(name, "IfcSite")) creator::put(*instance, kCompositionType, "ELEMENT");
  completeRequiredAttributes(*instance);
  return append(model, instance);
}

}  // namespace WQ_IFCEXPORT
