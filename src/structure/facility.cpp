/*
 * Turns the facility option of the run into IFC instances: one for the whole facility and one for
 * a level at a time. createFacility reads the texts from the project information element, picks
 * the entity by kind and records the result in the export state, where the final relations fetch
 * it. createStoreyOrFacilityPart chooses again from the same option and schema, so the two must
 * agree on when an infrastructure kind falls back to a building. Neither function relates its
 * instance to a parent; both just pass on the given placement.
 */
#include "structure/facility.h"

#include "hv/vk_hv_database.h"
#include "ifc/creators_spatial.h"
#include "ifc/element_naming.h"
#include "ifc/global_id.h"
#include "placement/model_objects.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/messages.h"
#include "structure/postal_address.h"
#include "structure/representation_contexts.h"

namespace WQ_IFCEXPORT {

namespace {

// The values are compared directly with the FacilityType option, so they must not be renumbered.
// The infrastructure kinds must also stay contiguous, since isInfrastructure tests them as one
// range.
enum FacilityKind : int { kBuilding = 2, kBridge = 3, kRailway = 4, kRoad = 5, kMarineFacility = 6 };

bool isInfrastructure(int kind) {
  return kind >= kBridge && kind <= kMarineFacility;
}

// The facility kind of the run: the infrastructure facilities exist in
// IFC4X3 only, so older schemas write a building instead.
int facilityKind() {
  const ExportContext& context = *exportContext();
  const int kind = context.getFacilityType();
  // Kind 5 in an IFC4 run prints the message and returns 2; in IFC4X3 it returns 5. Values outside
  // the enum pass through and reach the default case of createFacility.
  if (isInfrastructure(kind) && context.isNotIfc4x3()) {
    printMessage(L"Facility type %d needs IFC4X3; an IfcBuilding is exported instead.\n", kind);
    return kBuilding;
  }
  return kind;
}

}  // namespace

VkDAIObjectId createFacility(const VkHvDatabase& database, VkDAI::Model* model,
                             const VkDAIObjectId& placement, bool anyStorey) {
  // The option as set is kept beside the resolved kind: a bridge that falls back to a building is
  // still created without any storey, and it gets no postal address.
  const int requested = exportContext()->getFacilityType();
  if (requested == kBuilding && !anyStorey) return VkDAIObjectId();
  const int kind = facilityKind();
  const VkHvElementPtr info = openProjectInformation(database);
  const VkDAIObjectId ownerHistory = getOwnerHistory();
  VkString name;
  // Without a project information the name stays empty. The long name uses this name as its
  // default.
  if (info) info->getParam(VkHv::BuiltInParameter::kProjectBuildingName, name);
  const VkString description = getParameterTextOrDefault(info.get(), L"FacilityDescription", VkString());
  const VkString longName = getParameterTextOrDefault(info.get(), L"FacilityLongName", name);
  const VkString objectType = getParameterTextOrDefault(info.get(), L"FacilityObjectType", VkString());
  const VkDAI::CompressedGUID guid = getProjectInfoGuid(&database, kBuildingGuid);
  const VkString composition = L"ELEMENT";

  VkDAIObjectId facility;
  switch (kind) {
    case kBridge:
      facility = createIfcBridge(model, guid, ownerHistory, name, description, objectType, placement, {},
                                 longName, composition);
      break;
    case kRailway:
      facility = createIfcRailway(model, guid, ownerHistory, name, description, objectType, placement, {},
                                  longName, composition);
      break;
    case kRoad:
      facility = createIfcRoad(model, guid, ownerHistory, name, description, objectType, placement, {},
                               longName, composition);
      break;
    case kMarineFacility:
      facility = createIfcMarineFacility(model, guid, ownerHistory, name, description, objectType, placement,
                                         {}, longName, composition);
      break;
    default: {
      VkDAIObjectId address;
      if (requested == kBuilding) {
        const PostalAddressFields fields = readPostalAddress(database, info.get());
        if (fields.toBuilding && !fields.isEmpty()) address = createPostalAddress(model, fields);
      }
      facility = createIfcBuilding(model, guid, ownerHistory, name, description, objectType, placement, {},
                                   longName, composition, nullptr, nullptr, address);
      break;
    }
  }
  setFacilityInstance(facility);
  return facility;
}

VkDAIObjectId createStoreyOrFacilityPart(VkDAI::Model* model, const VkHvElement& level,
                                         const VkString& objectType, const VkDAIObjectId& placement,
                                         const VkString& compositionType, double elevation,
                                         const VkString& predefinedType) {
  const VkDAIObjectId ownerHistory = getOwnerHistory();
  // The elevation goes to the storey only, the predefined type to the facility parts only. A
  // bridge in an older schema skips the switch, so its levels become storeys, matching the
  // building that createFacility made.
  if (!exportContext()->isNotIfc4x3()) {
    switch (exportContext()->getFacilityType()) {
      case kBridge:
        return createIfcBridgePart(model, level, ownerHistory, objectType, placement, compositionType,
                                   predefinedType);
      case kRailway:
        return createIfcRailwayPart(model, level, ownerHistory, objectType, placement, compositionType,
                                    predefinedType);
      case kRoad:
        return createIfcRoadPart(model, level, ownerHistory, objectType, placement, compositionType,
                                 predefinedType);
      case kMarineFacility:
        return createIfcMarinePart(model, level, ownerHistory, objectType, placement, compositionType,
                                   predefinedType);
      default:
        break;
    }
  }
  return createIfcBuildingStorey(model, level, ownerHistory, objectType, placement, compositionType,
                                 elevation);
}

}  // namespace WQ_IFCEXPORT
