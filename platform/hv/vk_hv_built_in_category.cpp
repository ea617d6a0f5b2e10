/*
 * Holds the table of built-in categories and finds its rows by number or by key. The table is
 * built and sorted once, on the first call that needs it, and is not changed afterwards. Both
 * lookups go through vkhvBuiltInCategories, so they share that one table and return pointers into
 * it, which callers must not delete. The search by number relies on the sort order; the search by
 * key does not.
 */
#include "hv/vk_hv_built_in_category.h"

#include <algorithm>

// Tests the range and not the table: -2000001 is in the range although no row has that number.
// kInvalid (0) is outside it.
bool VkHv::BuiltInCategory::contains(long long id) {
  return id <= -2000000;
}

namespace {
using namespace VkHv::BuiltInCategory;

std::vector<VkHvBuiltInCategoryInfo> makeTable() {
  // The rows may stand in any order here, since they are sorted below. A row without a fourth
  // value takes the default parent kInvalid and is therefore top-level.
  std::vector<VkHvBuiltInCategoryInfo> t = {
      {kWalls, "WALLS", L"Walls"},
      {kWindows, "WINDOWS", L"Windows"},
      {kDoors, "DOORS", L"Doors"},
      {kFloors, "FLOORS", L"Floors"},
      {kRoofs, "ROOFS", L"Roofs"},
      {kCeilings, "CEILINGS", L"Ceilings"},
      {kFurniture, "FURNITURE", L"Furniture"},
      {kCurtainWallCategory, "CURTAIN_WALL", L"Curtain Wall"},
      {kModelGroups, "MODEL_GROUPS", L"Model Groups"},
      {kColumns, "COLUMNS", L"Columns"},
      {kStairs, "STAIRS", L"Stairs"},
      {kStairsRuns, "STAIRS_RUNS", L"Runs", kStairs},
      {kStairsLandings, "STAIRS_LANDINGS", L"Landings", kStairs},
      {kStairsSupports, "STAIRS_SUPPORTS", L"Stair Supports"},
      {kRailings, "RAILINGS", L"Railings"},
      {kTopRails, "TOP_RAILS", L"Top Rails", kRailings},
      {kHandrails, "HANDRAILS", L"Handrails", kRailings},
      {kRailingSupports, "RAILING_SUPPORTS", L"Supports", kRailings},
      {kGenericModels, "GENERIC_MODELS", L"Generic Models"},
      {kRooms, "ROOMS", L"Rooms"},
      {kCurtainPanels, "CURTAIN_PANELS", L"Curtain Panels"},
      {kCurtainWallMullions, "CURTAIN_WALL_MULLIONS", L"Curtain Wall Mullions"},
      {kRamps, "RAMPS", L"Ramps"},
      {kGrids, "GRIDS", L"Grids"},
      {kLines, "LINES", L"Lines"},
      {kTextNotes, "TEXT_NOTES", L"Text Notes"},
      {kDetailItems, "DETAIL_ITEMS", L"Detail Items"},
      {kLevels, "LEVELS", L"Levels"},
      {kViews, "VIEWS", L"Views"},
      {kAssemblies, "ASSEMBLIES", L"Assemblies"},
      {kCurtainGrids, "CURTAIN_GRIDS", L"Curtain Grids"},
      {kCurtainSystems, "CURTAIN_SYSTEMS", L"Curtain Systems"},
      {kMaterials, "MATERIALS", L"Materials"},
      {kCasework, "CASEWORK", L"Casework"},
      {kElectricalEquipment, "ELECTRICAL_EQUIPMENT", L"Electrical Equipment"},
      {kLightingFixtures, "LIGHTING_FIXTURES", L"Lighting Fixtures"},
      {kMechanicalEquipment, "MECHANICAL_EQUIPMENT", L"Mechanical Equipment"},
      {kPlumbingFixtures, "PLUMBING_FIXTURES", L"Plumbing Fixtures"},
      {kSite, "SITE", L"Site"},
      {kTopography, "TOPOGRAPHY", L"Topography"},
      {kStructuralFoundation, "STRUCTURAL_FOUNDATION", L"Structural Foundations"},
      {kStructuralFraming, "STRUCTURAL_FRAMING", L"Structural Framing"},
      {kStructuralColumns, "STRUCTURAL_COLUMNS", L"Structural Columns"},
      {kProjectInformation, "PROJECT_INFORMATION", L"Project Information"},
      {kAreas, "AREAS", L"Areas"},
      {kDuctCurves, "DUCT_CURVES", L"Ducts"},
      {kDuctFitting, "DUCT_FITTING", L"Duct Fittings"},
      {kDuctTerminal, "DUCT_TERMINAL", L"Air Terminals"},
      {kDuctSystem, "DUCT_SYSTEM", L"Duct Systems"},
      {kFlexDuctCurves, "FLEX_DUCT_CURVES", L"Flex Ducts"},
      {kPipeCurves, "PIPE_CURVES", L"Pipes"},
      {kPipeFitting, "PIPE_FITTING", L"Pipe Fittings"},
      {kHvacZones, "HVAC_ZONES", L"HVAC Zones"},
      {kDuctInsulations, "DUCT_INSULATIONS", L"Duct Insulations"},
      {kDuctLinings, "DUCT_LININGS", L"Duct Linings"},
      {kGutters, "GUTTERS", L"Gutters"},
      {kFascias, "FASCIAS", L"Fascias"},
      {kDuctAccessory, "DUCT_ACCESSORY", L"Duct Accessories"},
      {kElectricalCircuit, "ELECTRICAL_CIRCUIT", L"Electrical Circuits"},
      {kWire, "WIRE", L"Wires"},
      {kPipingSystem, "PIPING_SYSTEM", L"Piping Systems"},
      {kPipeAccessory, "PIPE_ACCESSORY", L"Pipe Accessories"},
      {kCableTrayFitting, "CABLE_TRAY_FITTING", L"Cable Tray Fittings"},
      {kConduitFitting, "CONDUIT_FITTING", L"Conduit Fittings"},
      {kCableTray, "CABLE_TRAY", L"Cable Trays"},
      {kConduit, "CONDUIT", L"Conduits"},
  };
  // Ascending order puts the most negative number first, so kConduit (-2008132) leads and kWalls
  // (-2000011) ends the table. Each sub-category here has a lower number than its parent and so
  // comes before it: kStairsRuns (-2000123) precedes kStairs (-2000120). Code that walks the table
  // must not expect to have met the parent already.
  std::sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return t;
}
}  // namespace

const std::vector<VkHvBuiltInCategoryInfo>& vkhvBuiltInCategories() {
  static const std::vector<VkHvBuiltInCategoryInfo> table = makeTable();
  return table;
}

const VkHvBuiltInCategoryInfo* vkhvFindBuiltInCategory(long long id) {
  const auto& table = vkhvBuiltInCategories();
  // Finds the first row whose number is not below id. For -2000012 that is kWalls (-2000011),
  // which differs, so the result is null; for 0 it is the end, which must be ruled out before the
  // row is read.
  const auto found = std::lower_bound(table.begin(), table.end(), id,
                                      [](const VkHvBuiltInCategoryInfo& c, long long v) { return c.id < v; });
  return found != table.end() && found->id == id ? &*found : nullptr;
}

const VkHvBuiltInCategoryInfo* vkhvFindBuiltInCategory(std::string_view key) {
  for (const auto& c : vkhvBuiltInCategories()) {
    // Compares the text, with case: "WALLS" is found, the label "Walls" is not.
    if (key == c.key) return &c;
  }
  return nullptr;
}
