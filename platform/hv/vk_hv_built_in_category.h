#pragma once
// The built-in categories. Their numbers are -2000000 and below and are the
// handles of their category elements in every database; the database makes
// an element for each category of this table, a few of them sub-categories
// of another built-in one (stair runs and landings of stairs, top rails,
// handrails and rail supports of railings), and the model file may add
// sub-categories
// (positive handles).

#include <string_view>
#include <vector>

namespace VkHv {
namespace BuiltInCategory {
enum Enum : long long {
  kInvalid = 0,
  kWalls = -2000011,
  kWindows = -2000014,
  kDoors = -2000023,
  kFloors = -2000032,
  kRoofs = -2000035,
  kCeilings = -2000038,
  kFurniture = -2000080,
  kCurtainWallCategory = -2000090,
  kModelGroups = -2000095,
  kColumns = -2000100,
  kStairs = -2000120,
  kStairsRuns = -2000123,
  kStairsLandings = -2000124,
  kRailings = -2000126,
  kTopRails = -2000127,
  kHandrails = -2000128,
  kLines = -2000051,
  kRailingSupports = -2000132,
  kGenericModels = -2000151,
  kRooms = -2000160,
  kCurtainPanels = -2000170,
  kCurtainWallMullions = -2000171,
  kRamps = -2000180,
  kGrids = -2000220,
  kLevels = -2000240,
  kViews = -2000279,
  kAssemblies = -2000267,
  kTextNotes = -2000300,
  kCurtainGrids = -2000321,
  kCurtainSystems = -2000340,
  kStairsSupports = -2000952,
  kMaterials = -2000700,
  kCasework = -2001000,
  kDetailItems = -2002000,
  kElectricalEquipment = -2001040,
  kLightingFixtures = -2001120,
  kMechanicalEquipment = -2001140,
  kPlumbingFixtures = -2001160,
  kSite = -2001260,
  kTopography = -2001340,
  kStructuralFoundation = -2001300,
  kStructuralFraming = -2001320,
  kStructuralColumns = -2001330,
  kProjectInformation = -2003101,
  kAreas = -2003200,
  kDuctCurves = -2008000,
  kDuctFitting = -2008010,
  kDuctTerminal = -2008013,
  kDuctSystem = -2008015,
  kFlexDuctCurves = -2008020,
  kPipeCurves = -2008044,
  kPipeFitting = -2008049,
  kHvacZones = -2008107,
  kDuctInsulations = -2008123,
  kDuctLinings = -2008124,
  // Roof edges and the further MEP categories.
  kGutters = -2001391,
  kFascias = -2001392,
  kDuctAccessory = -2008016,
  kElectricalCircuit = -2008037,
  kWire = -2008039,
  kPipingSystem = -2008043,
  kPipeAccessory = -2008055,
  kCableTrayFitting = -2008126,
  kConduitFitting = -2008128,
  kCableTray = -2008130,
  kConduit = -2008132,
};

// True for every number of the built-in category range (-2000000 and below).
bool contains(long long id);
}  // namespace BuiltInCategory
}  // namespace VkHv

struct VkHvBuiltInCategoryInfo {
  VkHv::BuiltInCategory::Enum id;
  const char* key;                                                       // the model file's name, "WALLS"
  const wchar_t* label;                                                  // what users see, "Walls"
  VkHv::BuiltInCategory::Enum parent = VkHv::BuiltInCategory::kInvalid;  // kInvalid: top-level
};

// The categories every database has, ascending by number.
const std::vector<VkHvBuiltInCategoryInfo>& vkhvBuiltInCategories();
const VkHvBuiltInCategoryInfo* vkhvFindBuiltInCategory(long long id);
const VkHvBuiltInCategoryInfo* vkhvFindBuiltInCategory(std::string_view key);
