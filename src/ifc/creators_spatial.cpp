/*
 * Creates the spatial structure of the model, from the site through facilities, storeys and
 * facility parts to spaces, and also grids with their axes. Facilities take all values from the
 * caller, storeys and parts take GlobalId and name from a level, and a space reads its texts from
 * the room. All of them build on spatialFields(), while the grid uses only the product attributes.
 * Argument lists and entry tables are tied by position through the enums here, so a new argument
 * must go into the enum, the table and the list at the same place.
 */
#include "ifc/creators_spatial.h"

#include "ifc/creator_table.h"
#include "ifc/global_id.h"

namespace WQ_IFCEXPORT {
namespace {

using namespace VkIfc;
using namespace creator;

// CompositionType, LongName, then the product attributes.
Fields spatialFields(int element, int globalId, int ownerHistory, int name, int description, int objectType,
                     int placement, int representation, int longName, int compositionType) {
  // The parameters are argument positions, not values, and -1 marks an attribute for which the
  // caller has no argument. The nested groups form one list in the order written.
  return {Fields{val(compositionType, kCompositionType), val(longName, kLongName)},
          productFields(element, globalId, ownerHistory, name, description, objectType, placement,
                        representation)};
}

// Argument positions of the facilities (no element).
enum : int {
  // Positions run from 0 here to 8 for kFComposition, in the order of WQ_FACILITY_ARGUMENTS. kFOwn
  // is therefore 9, the first position free for arguments of a single facility type.
  kFGuid,
  kFOwner,
  kFName,
  kFDescription,
  kFObjectType,
  kFPlacement,
  kFRepresentation,
  kFLongName,
  kFComposition,
  kFOwn
};

// The element position is -1, so nothing is taken from a model element and GlobalId and name come
// from the caller alone. Own entries follow the shared ones, and their positions must start at
// kFOwn.
EntitySpec facilitySpec(EntityId entity, Fields own = {}) {
  return {entity,
          {spatialFields(-1, kFGuid, kFOwner, kFName, kFDescription, kFObjectType, kFPlacement,
                         kFRepresentation, kFLongName, kFComposition),
           own}};
}

// Has no trailing comma, so a facility with more parameters adds them after the macro, as
// createIfcBuilding does.
#define WQ_FACILITY_PARAMS                                                                           \
  VkDAI::Model *model, const VkDAI::CompressedGUID &globalId, const VkDAIObjectId &ownerHistory,     \
      const VkString &name, const VkString &description, const VkString &objectType,                 \
      const VkDAIObjectId &placement, const VkDAIObjectId &representation, const VkString &longName, \
      const VkString &compositionType
// Must list the names in the order of the kF positions. Several are texts, so a swap would still
// compile and put a value into the wrong attribute.
#define WQ_FACILITY_ARGUMENTS \
  globalId, ownerHistory, name, description, objectType, placement, representation, longName, compositionType

// Argument positions of the storey and facility parts: the level, the
// GlobalId and name taken from it, then the caller's values.
enum : int { kLElement, kLGuid, kLName, kLOwner, kLObjectType, kLPlacement, kLComposition, kLOwn };

// kLName is passed twice, so the level's name becomes both Name and LongName. Description and
// representation get -1: a level supplies neither here. The own entries come first, unlike in
// facilitySpec().
EntitySpec levelSpec(EntityId entity, Fields own) {
  return {entity,
          {own, spatialFields(kLElement, kLGuid, kLOwner, kLName, -1, kLObjectType, kLPlacement, -1, kLName,
                              kLComposition)}};
}

// The spec must come from levelSpec(), since the argument list below follows the kL positions.
// There is room for one own value, at kLOwn (7); as an Arg it can be a number, as for the storey's
// elevation, or a text, as for a part's predefined type.
VkDAIObjectId createOnLevel(VkDAI::Model* model, const EntitySpec& spec, const VkHvElement& level,
                            const VkDAIObjectId& ownerHistory, const VkString& objectType,
                            const VkDAIObjectId& placement, const VkString& compositionType, const Arg& own) {
  const VkDAI::CompressedGUID globalId = getElementGuidCopy(&level);
  const VkString& name = level.getElementName();
  return create(model, spec,
                {&level, globalId, name, ownerHistory, objectType, placement, compositionType, own});
}

// UsageType is a constant of the table and takes no argument position, so kLOwn stays free for the
// predefined type, which is left unset when empty.
EntitySpec facilityPartSpec(EntityId entity) {
  // Parts made from levels divide their facility vertically.
  return levelSpec(entity, {val(kLOwn, kPredefinedType).ifNotEmpty(), fixed(kUsageType, "VERTICAL")});
}

}  // namespace

// Latitude and longitude are lists of degrees, minutes, seconds and, optionally, millionths of a
// second, all with the same sign. 48.8583 degrees is 48, 51, 29, 880000, and -33.5 degrees is -33,
// -30, 0. The elevation and the address may be null.
VkDAIObjectId createIfcSite(VkDAI::Model* model, const VkHvElement* element,
                            const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                            const VkString& name, const VkString& description, const VkString& objectType,
                            const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                            const VkString& longName, const VkString& compositionType,
                            const VkArray<int>& refLatitude, const VkArray<int>& refLongitude,
                            const double* refElevation, const VkString& landTitleNumber,
                            const VkDAIObjectId& siteAddress) {
  // The shared attributes use positions 0 to 9, so those of the site run from 10 to 14. The
  // address is listed first although it is the last argument.
  static const EntitySpec spec{
      kIfcSite,
      {optRef(14, kSiteAddress, {kIfcPostalAddress}), val(10, kRefLatitude), val(11, kRefLongitude),
       val(12, kRefElevation), val(13, kLandTitleNumber), spatialFields(0, 1, 2, 3, 4, 5, 6, 7, 8, 9)}};
  return create(
      model, spec,
      {element, globalId, ownerHistory, name, description, objectType, placement, representation, longName,
       compositionType, refLatitude, refLongitude, refElevation, landTitleNumber, siteAddress});
}

// The three extra arguments take positions 9, 10 and 11, which is why the address reads kFOwn + 2.
// Either elevation may be null to leave it unset; a pointer to 0.0 is a real height.
VkDAIObjectId createIfcBuilding(WQ_FACILITY_PARAMS, const double* elevationOfRefHeight,
                                const double* elevationOfTerrain, const VkDAIObjectId& buildingAddress) {
  static const EntitySpec spec =
      facilitySpec(kIfcBuilding, {optRef(kFOwn + 2, kBuildingAddress, {kIfcPostalAddress}),
                                  val(kFOwn, kElevationOfRefHeight), val(kFOwn + 1, kElevationOfTerrain)});
  return create(model, spec,
                {WQ_FACILITY_ARGUMENTS, elevationOfRefHeight, elevationOfTerrain, buildingAddress});
}

// Bridge, railway, road and marine facility add no own entries, so their nine arguments fill the
// table exactly. IFC2X3 and IFC4 lack these entities; they need a schema such as IFC4X3.
VkDAIObjectId createIfcBridge(WQ_FACILITY_PARAMS) {
  static const EntitySpec spec = facilitySpec(kIfcBridge);
  return create(model, spec, {WQ_FACILITY_ARGUMENTS});
}

VkDAIObjectId createIfcRailway(WQ_FACILITY_PARAMS) {
  static const EntitySpec spec = facilitySpec(kIfcRailway);
  return create(model, spec, {WQ_FACILITY_ARGUMENTS});
}

VkDAIObjectId createIfcRoad(WQ_FACILITY_PARAMS) {
  static const EntitySpec spec = facilitySpec(kIfcRoad);
  return create(model, spec, {WQ_FACILITY_ARGUMENTS});
}

VkDAIObjectId createIfcMarineFacility(WQ_FACILITY_PARAMS) {
  static const EntitySpec spec = facilitySpec(kIfcMarineFacility);
  return create(model, spec, {WQ_FACILITY_ARGUMENTS});
}

#undef WQ_FACILITY_ARGUMENTS
#undef WQ_FACILITY_PARAMS

// The elevation is the caller's value and is not read from the level, so the caller settles its
// unit and reference height.
VkDAIObjectId createIfcBuildingStorey(VkDAI::Model* model, const VkHvElement& level,
                                      const VkDAIObjectId& ownerHistory, const VkString& objectType,
                                      const VkDAIObjectId& placement, const VkString& compositionType,
                                      double elevation) {
  static const EntitySpec spec = levelSpec(kIfcBuildingStorey, {val(kLOwn, kElevation)});
  return createOnLevel(model, spec, level, ownerHistory, objectType, placement, compositionType, elevation);
}

// The text must belong to the enumeration of the part's own entity: "DECK" suits a bridge part but
// not a road part. The other part creators follow the same pattern.
VkDAIObjectId createIfcBridgePart(VkDAI::Model* model, const VkHvElement& level,
                                  const VkDAIObjectId& ownerHistory, const VkString& objectType,
                                  const VkDAIObjectId& placement, const VkString& compositionType,
                                  const VkString& predefinedType) {
  static const EntitySpec spec = facilityPartSpec(kIfcBridgePart);
  return createOnLevel(model, spec, level, ownerHistory, objectType, placement, compositionType,
                       predefinedType);
}

VkDAIObjectId createIfcRailwayPart(VkDAI::Model* model, const VkHvElement& level,
                                   const VkDAIObjectId& ownerHistory, const VkString& objectType,
                                   const VkDAIObjectId& placement, const VkString& compositionType,
                                   const VkString& predefinedType) {
  // Each part creator needs its own static table, because the entity is stored in it and the table
  // outlives the call.
  static const EntitySpec spec = facilityPartSpec(kIfcRailwayPart);
  return createOnLevel(model, spec, level, ownerHistory, objectType, placement, compositionType,
                       predefinedType);
}

VkDAIObjectId createIfcRoadPart(VkDAI::Model* model, const VkHvElement& level,
                                const VkDAIObjectId& ownerHistory, const VkString& objectType,
                                const VkDAIObjectId& placement, const VkString& compositionType,
                                const VkString& predefinedType) {
  static const EntitySpec spec = facilityPartSpec(kIfcRoadPart);
  return createOnLevel(model, spec, level, ownerHistory, objectType, placement, compositionType,
                       predefinedType);
}

VkDAIObjectId createIfcMarinePart(VkDAI::Model* model, const VkHvElement& level,
                                  const VkDAIObjectId& ownerHistory, const VkString& objectType,
                                  const VkDAIObjectId& placement, const VkString& compositionType,
                                  const VkString& predefinedType) {
  // The level's name and GlobalId are added in createOnLevel(), so this call passes just the
  // values that the level does not give.
  static const EntitySpec spec = facilityPartSpec(kIfcMarinePart);
  return createOnLevel(model, spec, level, ownerHistory, objectType, placement, compositionType,
                       predefinedType);
}

// Composition and interior or exterior use arrive as enumeration values, unlike the texts the
// other spatial creators take. GlobalId is an argument too, and is not fetched from the room here.
VkDAIObjectId createIfcSpace(VkDAI::Model* model, const VkHvElement& room,
                             const VkDAI::CompressedGUID& globalId, const VkDAIObjectId& ownerHistory,
                             const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                             const VkDAI::Enum& compositionType, const VkDAI::Enum& interiorOrExteriorSpace) {
  enum : int {
    kRoom,
    kGuid,
    kOwner,
    kPlacement,
    kRepresentation,
    kComposition,
    kInterior,
    kName,
    kLongName,
    kDescription
  };
  // Interior or exterior use is an IFC2X3 attribute that gave way to PredefinedType in IFC4, so
  // the table lists both and the model's schema decides which applies. ObjectType has -1, as no
  // argument supplies it.
  static const EntitySpec spec{kIfcSpace,
                               {val(kInterior, kInteriorOrExteriorSpace), fixed(kPredefinedType, "SPACE"),
                                spatialFields(kRoom, kGuid, kOwner, kName, kDescription, -1, kPlacement,
                                              kRepresentation, kLongName, kComposition)}};
  // A parameter that cannot be read leaves its text empty.
  const VkString& name = room.getParamText(VkHv::BuiltInParameter::kRoomNumber);
  // The number is the short Name and the room's name the LongName: room 101 called Kitchen gets
  // Name "101" and LongName "Kitchen".
  const VkString& longName = room.getParamText(VkHv::BuiltInParameter::kRoomName);
  const VkString& description = room.getParamText(VkHv::BuiltInParameter::kAllModelDescription);
  return create(model, spec,
                {&room, globalId, ownerHistory, placement, representation, compositionType,
                 interiorOrExteriorSpace, name, longName, description});
}

// Axes are created first with createIfcGridAxis() and passed by id; anything other than an
// IfcGridAxis is refused.
VkDAIObjectId createIfcGrid(VkDAI::Model* model, const VkDAI::CompressedGUID& globalId,
                            const VkDAIObjectId& ownerHistory, const VkString& name,
                            const VkDAIObjectId& placement, const VkDAIObjectId& representation,
                            const VkArray<VkDAIObjectId>& uAxes, const VkArray<VkDAIObjectId>& vAxes,
                            const VkArray<VkDAIObjectId>& wAxes) {
  // There is no element argument, so GlobalId is at position 0. The -1 values stand for element,
  // description and object type.
  static const EntitySpec spec{kIfcGrid,
                               {refs(5, kUAxes, {kIfcGridAxis}), refs(6, kVAxes, {kIfcGridAxis}),
                                refs(7, kWAxes, {kIfcGridAxis}), productFields(-1, 0, 1, 2, -1, -1, 3, 4)}};
  return create(model, spec, {globalId, ownerHistory, name, placement, representation, uAxes, vAxes, wAxes});
}

// With sameSense false the axis runs against the direction of its curve. The curve goes in through
// val(), so this table names no accepted kinds for it, and an empty tag is left out.
VkDAIObjectId createIfcGridAxis(VkDAI::Model* model, const VkString& axisTag, const VkDAIObjectId& axisCurve,
                                bool sameSense) {
  static const EntitySpec spec{kIfcGridAxis,
                               {val(0, kAxisTag).ifNotEmpty(), val(1, kAxisCurve), val(2, kSameSense)}};
  return create(model, spec, {axisTag, axisCurve, sameSense});
}

}  // namespace WQ_IFCEXPORT
