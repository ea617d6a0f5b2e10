#pragma once
// The built-in parameters: each has a fixed negative number, which is also
// the handle of its parameter element in every database, and a fixed
// definition (caption, storage type, spec type, group). The model file names
// them by the keys of the table ("FIRE_RATING") or by number.

#include <vector>

#include "hv/vk_hv_type_id.h"
#include "kernel/vk_string.h"

namespace VkHv {
namespace StorageType {
// How a parameter stores its value.
enum Enum : int { kInteger = 0, kDouble = 1, kString = 2, kElementId = 3 };
}  // namespace StorageType

namespace BuiltInParameter {
enum Enum : long long {
  kInvalid = 0,
  kFunctionParam = -1001006,
  kWallBaseConstraint = -1001107,
  kWallStructuralSignificant = -1001117,
  kExcludedInstanceSymbol = -1001125,
  kFireRating = -1001206,
  kConstructionType = -1001207,
  kTypeConstructionType = -1001211,
  kFamilyHeight = -1001300,
  kFamilyWidth = -1001301,
  kFamilyLevel = -1001350,
  kInstanceScheduleOnlyLevel = -1001365,
  kFamilyBaseLevel = -1001383,
  kInstanceLength = -1001375,
  kBeamStartElevation = -1001571,
  kBeamEndElevation = -1001572,
  kCurveElementLength = -1001812,
  kLoadBearing = -1001954,
  kRoofBaseLevel = -1001651,
  kRoofSlope = -1008301,
  kElemFamilyParam = -1002051,
  kElemTypeParam = -1002052,
  kElementIdParam = -1002000,
  kMaterialIdParam = -1002107,
  kCoveringThickness = -1002206,
  kUniformatCode = -1002500,
  kUniformatDescription = -1002501,
  kOmniClassCode = -1002502,
  kOmniClassDescription = -1002503,
  kRailingLength = -1004005,
  kThermalTransmittance = -1005430,
  kStructuralMaterialParam = -1005500,
  kProjectName = -1006316,
  kProjectLongName = -1006317,
  kProjectAddress = -1006318,
  kProjectStatus = -1006320,
  kTextFont = -1006300,
  kTextSize = -1006301,
  kTextColor = -1006304,
  kGridLineWeight = -1006708,
  kGridLineColor = -1006709,
  kRoomName = -1006900,
  kRoomNumber = -1006901,
  kRoomArea = -1006902,
  kRoomFinishFloor = -1006903,
  kRoomFinishWall = -1006904,
  kRoomFinishCeiling = -1006905,
  kRoomUpperLevel = -1006922,
  kRoomUpperOffset = -1006924,
  kRoomLowerOffset = -1006925,
  kLevelUpToLevel = -1007110,
  kStairsBaseLevel = -1007200,
  kStairsTopLevel = -1007201,
  kStairsRunWidth = -1007204,
  kStairsBaseOffset = -1007218,
  kStairsTopOffset = -1007219,
  kStairsMultistoryTopLevel = -1007235,
  kAllModelManufacturer = -1010108,
  kAllModelDescription = -1010106,
  kFamilyThickness = -1010304,
  kTotalWattage = -1010500,
  kViewPhase = -1012102,
  kRoomPhaseId = -1012113,
  kHostAreaComputed = -1012805,
  kHostVolumeComputed = -1012806,
  kIfcProjectGuid = -1019002,
  kIfcBuildingGuid = -1019003,
  kIfcSiteGuid = -1019004,
  kProjectAuthor = -1019005,
  kProjectBuildingName = -1019006,
  kProjectOrganizationDescription = -1019007,
  kProjectOrganizationName = -1019008,
  kIfcExportElement = -1019012,
  kIfcExportElementType = -1019013,
  kIfcExportElementAs = -1019014,
  kIfcExportElementTypeAs = -1019015,
  kIfcExportPredefinedType = -1019016,
  kIfcExportPredefinedTypeType = -1019017,
  kIfcGuid = -1140362,
  kIfcTypeGuid = -1140363,
  kTrussElementLevel = -1140709,
  kBasePointElevation = -1150193,
  // The texts and numbers material assets hold as parameters.
  kPropertySetName = -1150466,
  kPropertySetDescription = -1150481,
  kThermalConductivityX = -1152309,
  kThermalConductivityY = -1152310,
  kThermalConductivityZ = -1152311,
  kThermallyTreated = -1152314,
  kTensionParallel = -1152315,
  kTensionPerpendicular = -1152316,
  kAverageModulus = -1152317,
  kWoodConstruction = -1152319,
  kSpecificHeatOfVaporization = -1152324,
  kAssetSource = -1152340,
  kAssetSourceUrl = -1152341,
  kPropertySetKeywords = -1152342,
  kStairsTypeInnerTreadDepth = -1151205,
  kStairsRunActualRisers = -1151305,
  kStairsRunActualTreads = -1151306,
  // How a framing member's profile sits on its axis: whether it is placed
  // across and in depth independently (1) or as one (0), and where the axis
  // lies across it (0 origin, 1 left, 2 centre, 3 right) and in depth
  // (0 top, 1 centre, 2 origin, 3 bottom).
  kYzJustification = -1152361,
  kYJustification = -1152362,
  kZJustification = -1152364,
};
}  // namespace BuiltInParameter
}  // namespace VkHv

// The definition of one built-in parameter.
struct VkHvBuiltInParameterInfo {
  VkHv::BuiltInParameter::Enum id;
  const char* key;         // the model file's name, "FIRE_RATING"
  const wchar_t* caption;  // what users see, "Fire Rating"
  VkHv::StorageType::Enum storage;
  VkHvTypeId specTypeId;
  VkHvTypeId groupTypeId;
  VkHvTypeId parameterTypeId;  // the identity callers recognise, kEmpty when none
};

// Every built-in parameter, ascending by number.
const std::vector<VkHvBuiltInParameterInfo>& vkhvBuiltInParameters();
// The definition of a number or of a file key; null when there is none.
const VkHvBuiltInParameterInfo* vkhvFindBuiltInParameter(long long id);
const VkHvBuiltInParameterInfo* vkhvFindBuiltInParameter(std::string_view key);
