/*
 * Holds the table of built-in parameters and finds its rows by number or by key. The rows are
 * written by hand, then sorted by number once, on first use, and stay unchanged from then on. The
 * lookup by number searches that table directly. The lookup by key searches a second list of
 * pointers into the same table, ordered by key text and also built on first use. Both give null
 * for a parameter that is not in the table, and both return pointers to the shared rows, which
 * callers must not delete.
 */
#include "hv/vk_hv_built_in_parameter.h"

#include <algorithm>

namespace {
using namespace VkHv::BuiltInParameter;
using VkHv::StorageType::kDouble;
using VkHv::StorageType::kElementId;
using VkHv::StorageType::kInteger;
using VkHv::StorageType::kString;

// Built on first use: the type id constants it names must exist by then.
std::vector<VkHvBuiltInParameterInfo> makeTable() {
  namespace S = VkHvSpecTypeId;
  namespace G = VkHvGroupTypeId;
  // The default-constructed type id stands in the last column of each row that names no parameter
  // type id of its own. kFamilyThickness is the one row that gives one,
  // VkHvParameterTypeId::kFamilyThicknessParam.
  const VkHvTypeId none;
  // Each row gives number, key, label, storage type, spec, group and parameter type id. Storage
  // type and spec are separate choices that must fit each other: plain kInteger is the storage
  // type, S::kInteger the spec. A yes/no value such as kLoadBearing is stored as kInteger with the
  // spec S::kBoolean, a measured one as kDouble with a spec such as S::kLength, and a reference to
  // an element as kElementId, with S::Reference::kMaterial where it must name a material. Labels
  // are not unique ("Length" and "Base Level" each occur several times), so a label cannot
  // identify a parameter.
  std::vector<VkHvBuiltInParameterInfo> t = {
      {kFunctionParam, "FUNCTION_PARAM", L"Function", kInteger, S::kInteger, G::kConstruction, none},
      {kWallBaseConstraint, "WALL_BASE_CONSTRAINT", L"Base Constraint", kElementId, S::Reference::kElement,
       G::kConstraints, none},
      {kWallStructuralSignificant, "WALL_STRUCTURAL_SIGNIFICANT", L"Structural", kInteger, S::kBoolean,
       G::kStructural, none},
      {kExcludedInstanceSymbol, "SYMBOL_ID_PARAM", L"Type Id", kElementId, S::Reference::kElement,
       G::kIdentityData, none},
      {kFireRating, "FIRE_RATING", L"Fire Rating", kString, S::kString, G::kIdentityData, none},
      {kConstructionType, "CONSTRUCTION_TYPE", L"Construction Type", kString, S::kString, G::kConstruction,
       none},
      {kTypeConstructionType, "TYPE_CONSTRUCTION_TYPE", L"Construction Type", kString, S::kString,
       G::kConstruction, none},
      {kFamilyHeight, "FAMILY_HEIGHT_PARAM", L"Height", kDouble, S::kLength, G::kDimensions, none},
      {kFamilyWidth, "FAMILY_WIDTH_PARAM", L"Width", kDouble, S::kLength, G::kDimensions, none},
      {kFamilyLevel, "FAMILY_LEVEL_PARAM", L"Level", kElementId, S::Reference::kElement, G::kConstraints,
       none},
      {kInstanceScheduleOnlyLevel, "INSTANCE_SCHEDULE_ONLY_LEVEL_PARAM", L"Schedule Level", kElementId,
       S::Reference::kElement, G::kConstraints, none},
      {kFamilyBaseLevel, "FAMILY_BASE_LEVEL_PARAM", L"Base Level", kElementId, S::Reference::kElement,
       G::kConstraints, none},
      {kInstanceLength, "INSTANCE_LENGTH_PARAM", L"Length", kDouble, S::kLength, G::kDimensions, none},
      {kBeamStartElevation, "BEAM_START_ELEVATION", L"Start Level Offset", kDouble, S::kLength,
       G::kConstraints, none},
      {kBeamEndElevation, "BEAM_END_ELEVATION", L"End Level Offset", kDouble, S::kLength, G::kConstraints,
       none},
      {kCurveElementLength, "CURVE_ELEM_LENGTH", L"Length", kDouble, S::kLength, G::kDimensions, none},
      {kLoadBearing, "LOAD_BEARING", L"Load Bearing", kInteger, S::kBoolean, G::kStructural, none},
      {kRoofBaseLevel, "ROOF_BASE_LEVEL_PARAM", L"Base Level", kElementId, S::Reference::kElement,
       G::kConstraints, none},
      {kRoofSlope, "ROOF_SLOPE", L"Slope", kDouble, S::kSlope, G::kConstruction, none},
      {kElemFamilyParam, "ELEM_FAMILY_PARAM", L"Family", kElementId, S::Reference::kElement, G::kIdentityData,
       none},
      {kElemTypeParam, "ELEM_TYPE_PARAM", L"Type", kElementId, S::Reference::kElement, G::kIdentityData,
       none},
      {kElementIdParam, "ID_PARAM", L"Id", kElementId, S::Reference::kElement, G::kIdentityData, none},
      {kCoveringThickness, "CURTAIN_WALL_PANELS_THICKNESS", L"Thickness", kDouble, S::kLength,
       G::kConstruction, none},
      {kUniformatCode, "UNIFORMAT_CODE", L"Assembly Code", kString, S::kString, G::kIdentityData, none},
      {kUniformatDescription, "UNIFORMAT_DESCRIPTION", L"Assembly Description", kString, S::kString,
       G::kIdentityData, none},
      {kOmniClassCode, "OMNICLASS_CODE", L"OmniClass Number", kString, S::kString, G::kIdentityData, none},
      {kOmniClassDescription, "OMNICLASS_DESCRIPTION", L"OmniClass Title", kString, S::kString,
       G::kIdentityData, none},
      {kRailingLength, "RAILING_LENGTH", L"Length", kDouble, S::kLength, G::kDimensions, none},
      {kThermalTransmittance, "ANALYTICAL_HEAT_TRANSFER_COEFFICIENT", L"Heat Transfer Coefficient (U)",
       kDouble, S::kHeatTransferCoefficient, G::kData, none},
      {kProjectName, "PROJECT_NAME", L"Project Name", kString, S::kString, G::kIdentityData, none},
      {kProjectLongName, "PROJECT_NUMBER", L"Project Number", kString, S::kString, G::kIdentityData, none},
      {kProjectAddress, "PROJECT_ADDRESS", L"Project Address", kString, S::kString, G::kIdentityData, none},
      {kProjectStatus, "PROJECT_STATUS", L"Project Status", kString, S::kString, G::kIdentityData, none},
      {kTextFont, "TEXT_FONT", L"Text Font", kString, S::kString, G::kGeneral, none},
      {kTextSize, "TEXT_SIZE", L"Text Size", kDouble, S::kLength, G::kGeneral, none},
      {kTextColor, "TEXT_COLOR", L"Color", kInteger, S::kInteger, G::kGeneral, none},
      {kGridLineWeight, "GRID_LINE_WEIGHT", L"Line Weight", kInteger, S::kInteger, G::kGeneral, none},
      {kGridLineColor, "GRID_LINE_COLOR", L"Line Color", kInteger, S::kInteger, G::kGeneral, none},
      {kRoomName, "ROOM_NAME", L"Name", kString, S::kString, G::kIdentityData, none},
      {kRoomNumber, "ROOM_NUMBER", L"Number", kString, S::kString, G::kIdentityData, none},
      {kRoomArea, "ROOM_AREA", L"Area", kDouble, S::kArea, G::kDimensions, none},
      {kRoomFinishFloor, "ROOM_FINISH_FLOOR", L"Floor Finish", kString, S::kString, G::kIdentityData, none},
      {kRoomFinishWall, "ROOM_FINISH_WALL", L"Wall Finish", kString, S::kString, G::kIdentityData, none},
      {kRoomFinishCeiling, "ROOM_FINISH_CEILING", L"Ceiling Finish", kString, S::kString, G::kIdentityData,
       none},
      {kRoomUpperLevel, "ROOM_UPPER_LEVEL", L"Upper Limit", kElementId, S::Reference::kElement,
       G::kConstraints, none},
      {kRoomUpperOffset, "ROOM_UPPER_OFFSET", L"Limit Offset", kDouble, S::kLength, G::kConstraints, none},
      {kRoomLowerOffset, "ROOM_LOWER_OFFSET", L"Base Offset", kDouble, S::kLength, G::kConstraints, none},
      {kLevelUpToLevel, "LEVEL_UP_TO_LEVEL", L"Story Above", kElementId, S::Reference::kElement,
       G::kConstraints, none},
      {kStairsBaseLevel, "STAIRS_BASE_LEVEL", L"Base Level", kElementId, S::Reference::kElement,
       G::kConstraints, none},
      {kStairsTopLevel, "STAIRS_TOP_LEVEL", L"Top Level", kElementId, S::Reference::kElement, G::kConstraints,
       none},
      {kStairsRunWidth, "STAIRS_RUN_WIDTH", L"Actual Run Width", kDouble, S::kLength, G::kDimensions, none},
      {kStairsBaseOffset, "STAIRS_BASE_OFFSET", L"Base Offset", kDouble, S::kLength, G::kConstraints, none},
      {kStairsTopOffset, "STAIRS_TOP_OFFSET", L"Top Offset", kDouble, S::kLength, G::kConstraints, none},
      {kStairsMultistoryTopLevel, "STAIRS_MULTISTORY_TOP_LEVEL", L"Multistory Top Level", kElementId,
       S::Reference::kElement, G::kConstraints, none},
      {kAllModelManufacturer, "ALL_MODEL_MANUFACTURER", L"Manufacturer", kString, S::kString,
       G::kIdentityData, none},
      {kAllModelDescription, "ALL_MODEL_DESCRIPTION", L"Description", kString, S::kString, G::kIdentityData,
       none},
      {kMaterialIdParam, "MATERIAL_ID_PARAM", L"Material", kElementId, S::Reference::kMaterial, G::kMaterials,
       none},
      {kStructuralMaterialParam, "STRUCTURAL_MATERIAL_PARAM", L"Structural Material", kElementId,
       S::Reference::kMaterial, G::kMaterials, none},
      {kFamilyThickness, "FAMILY_THICKNESS_PARAM", L"Thickness", kDouble, S::kLength, G::kDimensions,
       VkHvParameterTypeId::kFamilyThicknessParam},
      {kTotalWattage, "RBS_ELEC_APPARENT_LOAD", L"Total Wattage", kDouble, S::kHvacPower, G::kData, none},
      {kViewPhase, "VIEW_PHASE", L"Phase", kElementId, S::Reference::kElement, G::kPhasing, none},
      {kRoomPhaseId, "ROOM_PHASE_ID", L"Phase Id", kElementId, S::Reference::kElement, G::kPhasing, none},
      {kHostAreaComputed, "HOST_AREA_COMPUTED", L"Area", kDouble, S::kArea, G::kDimensions, none},
      {kHostVolumeComputed, "HOST_VOLUME_COMPUTED", L"Volume", kDouble, S::kVolume, G::kDimensions, none},
      {kIfcProjectGuid, "IFC_PROJECT_GUID", L"IfcProject GUID", kString, S::kString, G::kIfc, none},
      {kIfcBuildingGuid, "IFC_BUILDING_GUID", L"IfcBuilding GUID", kString, S::kString, G::kIfc, none},
      {kIfcSiteGuid, "IFC_SITE_GUID", L"IfcSite GUID", kString, S::kString, G::kIfc, none},
      {kProjectAuthor, "PROJECT_AUTHOR", L"Author", kString, S::kString, G::kIdentityData, none},
      {kProjectBuildingName, "PROJECT_BUILDING_NAME", L"Building Name", kString, S::kString, G::kIdentityData,
       none},
      {kProjectOrganizationDescription, "PROJECT_ORGANIZATION_DESCRIPTION", L"Organization Description",
       kString, S::kString, G::kIdentityData, none},
      {kProjectOrganizationName, "PROJECT_ORGANIZATION_NAME", L"Organization Name", kString, S::kString,
       G::kIdentityData, none},
      {kIfcExportElement, "IFC_EXPORT_ELEMENT", L"Export to IFC", kInteger, S::kInteger, G::kIfc, none},
      {kIfcExportElementType, "IFC_EXPORT_ELEMENT_TYPE", L"Export Type to IFC", kInteger, S::kInteger,
       G::kIfc, none},
      {kIfcExportElementAs, "IFC_EXPORT_ELEMENT_AS", L"Export to IFC As", kString, S::kString, G::kIfc, none},
      {kIfcExportElementTypeAs, "IFC_EXPORT_ELEMENT_TYPE_AS", L"Export Type to IFC As", kString, S::kString,
       G::kIfc, none},
      {kIfcExportPredefinedType, "IFC_EXPORT_PREDEFINEDTYPE", L"IFC Predefined Type", kString, S::kString,
       G::kIfc, none},
      {kIfcExportPredefinedTypeType, "IFC_EXPORT_PREDEFINEDTYPE_TYPE", L"Type IFC Predefined Type", kString,
       S::kString, G::kIfc, none},
      {kIfcGuid, "IFC_GUID", L"IfcGUID", kString, S::kString, G::kIfc, none},
      {kIfcTypeGuid, "IFC_TYPE_GUID", L"Type IfcGUID", kString, S::kString, G::kIfc, none},
      {kTrussElementLevel, "TRUSS_ELEMENT_REFERENCE_LEVEL", L"Reference Level", kElementId,
       S::Reference::kElement, G::kConstraints, none},
      {kBasePointElevation, "BASEPOINT_ELEVATION_PARAM", L"Elev", kDouble, S::kLength, G::kIdentityData,
       none},
      {kPropertySetName, "PROPERTY_SET_NAME", L"Name", kString, S::kString, G::kIdentityData, none},
      {kPropertySetDescription, "PROPERTY_SET_DESCRIPTION", L"Description", kString, S::kString,
       G::kIdentityData, none},
      {kThermalConductivityX, "THERMAL_CONDUCTIVITY_X", L"Thermal Conductivity X", kDouble,
       S::kThermalConductivity, G::kData, none},
      {kThermalConductivityY, "THERMAL_CONDUCTIVITY_Y", L"Thermal Conductivity Y", kDouble,
       S::kThermalConductivity, G::kData, none},
      {kThermalConductivityZ, "THERMAL_CONDUCTIVITY_Z", L"Thermal Conductivity Z", kDouble,
       S::kThermalConductivity, G::kData, none},
      {kThermallyTreated, "THERMALLY_TREATED", L"Thermally Treated", kInteger, S::kBoolean, G::kStructural,
       none},
      {kTensionParallel, "TENSION_PARALLEL_TO_GRAIN", L"Tension Parallel to Grain", kDouble, S::kStress,
       G::kStructural, none},
      {kTensionPerpendicular, "TENSION_PERPENDICULAR_TO_GRAIN", L"Tension Perpendicular to Grain", kDouble,
       S::kStress, G::kStructural, none},
      {kAverageModulus, "AVERAGE_MODULUS", L"Average Modulus", kDouble, S::kStress, G::kStructural, none},
      {kWoodConstruction, "WOOD_CONSTRUCTION", L"Lumber Type", kInteger, S::kInteger, G::kStructural, none},
      {kSpecificHeatOfVaporization, "SPECIFIC_HEAT_OF_VAPORIZATION", L"Specific Heat of Vaporization",
       kDouble, S::kSpecificHeatOfVaporization, G::kData, none},
      {kAssetSource, "ASSET_SOURCE", L"Source", kString, S::kString, G::kIdentityData, none},
      {kAssetSourceUrl, "ASSET_SOURCE_URL", L"Source URL", kString, S::kString, G::kIdentityData, none},
      {kPropertySetKeywords, "PROPERTY_SET_KEYWORDS", L"Keywords", kString, S::kString, G::kIdentityData,
       none},
      {kStairsTypeInnerTreadDepth, "STAIRS_TYPE_INNER_TREAD_DEPTH", L"Minimum Tread Depth at Inner Side",
       kDouble, S::kLength, G::kConstruction, none},
      {kStairsRunActualRisers, "STAIRS_RUN_ACTUAL_NUMBER_OF_RISERS", L"Actual Number of Risers", kInteger,
       S::kInteger, G::kConstruction, none},
      {kStairsRunActualTreads, "STAIRS_RUN_ACTUAL_NUMBER_OF_TREADS", L"Actual Number of Treads", kInteger,
       S::kInteger, G::kConstruction, none},
      {kYzJustification, "YZ_JUSTIFICATION", L"yz Justification", kInteger, S::kInteger, G::kConstraints,
       none},
      {kYJustification, "Y_JUSTIFICATION", L"y Justification", kInteger, S::kInteger, G::kConstraints, none},
      {kZJustification, "Z_JUSTIFICATION", L"z Justification", kInteger, S::kInteger, G::kConstraints, none},
  };
  // The lookup by number is a binary search and needs this order; thanks to the sort, a new row
  // can be added anywhere in the list above. Numbers have to be unique: std::sort does not keep
  // equal elements in their written order, so with two rows of one number it would be open which
  // of them the lookup returns.
  std::sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return t;
}
}  // namespace

// Gives the one shared table, ascending by number. The reference stays valid while the program
// runs, and so do pointers to its rows, because the vector is const and never grows or moves them.
// Both lookups below depend on that.
const std::vector<VkHvBuiltInParameterInfo>& vkhvBuiltInParameters() {
  // A local static is initialised once, when control first gets here, even if several threads call
  // at the same time. Later calls just return the finished table.
  static const std::vector<VkHvBuiltInParameterInfo> table = makeTable();
  return table;
}

// Finds a row by its number in logarithmic time. An unknown number is an ordinary outcome and
// gives null, so callers have to check the result before they use it.
const VkHvBuiltInParameterInfo* vkhvFindBuiltInParameter(long long id) {
  const auto& table = vkhvBuiltInParameters();
  // Stops at the first row whose number is not below id, which need not be a match. In a table
  // with the numbers 10, 20 and 30, a search for 20 stops at 20 and a search for 25 stops at 30.
  const auto found =
      std::lower_bound(table.begin(), table.end(), id,
                       [](const VkHvBuiltInParameterInfo& p, long long v) { return p.id < v; });
  // The test against end has to come first: for an id above all numbers in the table there is no
  // row to read. &*found turns the iterator into a plain pointer to the row itself, not to a copy.
  return found != table.end() && found->id == id ? &*found : nullptr;
}

// Finds a row by its key, the second column of the table. The key is not derived from the
// enumerator and can differ from it: kElementIdParam is found as "ID_PARAM" and kCoveringThickness
// as "CURTAIN_WALL_PANELS_THICKNESS". The match is exact and heeds case.
const VkHvBuiltInParameterInfo* vkhvFindBuiltInParameter(std::string_view key) {
  // The model reader looks up every parameter it reads by its key: the
  // entries in the order of their keys, ties in the order of their numbers.
  static const std::vector<const VkHvBuiltInParameterInfo*> byKey = [] {
    // Holds pointers and not copies, so that both lookups return the same address for the same
    // parameter.
    std::vector<const VkHvBuiltInParameterInfo*> entries;
    // p must be a reference: with a copy, &p would point to a loop variable that is gone after
    // each pass. The call also completes the table before this list, and since statics are
    // destroyed in reverse order, the table outlives the pointers to it.
    for (const auto& p : vkhvBuiltInParameters()) entries.push_back(&p);
    // The entries arrive in ascending order of number and a stable sort leaves equal keys in that
    // order, which is what puts ties in number order. The string_view makes the comparison go by
    // text; two character pointers would be compared by address. Text is ordered by character
    // code, where the underscore follows the capitals, so "YZ_JUSTIFICATION" comes before
    // "Y_JUSTIFICATION", and a key comes before longer ones that begin with it, as
    // "IFC_EXPORT_ELEMENT" before "IFC_EXPORT_ELEMENT_AS".
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto* a, const auto* b) { return std::string_view(a->key) < b->key; });
    return entries;
  }();
  // This comparison must order keys just as the sort above does, or the search would miss entries.
  // As k is a string_view, it too compares text by character code. Where several rows share a key,
  // the search stops at the first of them, the one with the lowest number.
  const auto found = std::lower_bound(byKey.begin(), byKey.end(), key,
                                      [](const auto* p, std::string_view k) { return p->key < k; });
  // Rules out the end and then a near miss. "ROOM_HEIGHT" stops at "ROOM_LOWER_OFFSET", which is
  // not equal, so the result is null. "room_name" sorts after all the keys, since small letters
  // follow capitals, and so reaches the end. *found is already a pointer to the row in the table.
  return found != byKey.end() && (*found)->key == key ? *found : nullptr;
}
