// The model reader: what each section of a file becomes in the database, and
// that a file in millimetres and one in feet give the same database.

#include <gtest/gtest.h>

#include <cmath>

#include "hv/vk_hv_category_elem.h"
#include "hv/vk_hv_design_option.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_gnode.h"
#include "hv/vk_hv_gstyle.h"
#include "hv/vk_hv_group.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_level.h"
#include "hv/vk_hv_material.h"
#include "hv/vk_hv_model_summary.h"
#include "hv/vk_hv_phase.h"
#include "hv/vk_hv_project_info.h"
#include "hv/vk_hv_stairs.h"
#include "hv/vk_hv_units.h"
#include "hv/vk_hv_view.h"
#include "hv_test_support.h"

namespace {
namespace P = VkHv::BuiltInParameter;

// One building written in a length unit: every length is the metre value
// times the factor.
// Numbers written in full, as an author's tool would.
std::string full(double v) {
  // Seventeen significant digits bring every double back unchanged, so rounding in the text cannot
  // blur the comparison between units. The longest such number, with sign, point and exponent,
  // takes 24 characters and fits the buffer.
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// Each length goes through len(), and the volume is scaled by the cube of the factor. In
// millimetres the upper level is written as 3200 and the volume of 60 cubic metres as 6e10. Zeros
// are the same in every unit and are written directly.
std::string building(const char* unit, double perMetre) {
  auto len = [&](double metres) { return full(metres * perMetre); };
  return std::string(R"({"version": 1, "units": {"length": ")") + unit + R"("},
    "parameters": [{"id": 3, "name": "Sill Height", "storage": "double", "spec": "length"},
                   {"id": 4, "name": "Room Volume", "storage": "double", "spec": "volume"}],
    "levels": [{"id": 1, "name": "L0", "elevation": 0}, {"id": 2, "name": "L1", "elevation": )" +
         len(3.2) + R"(}],
    "elements": [{"id": 10, "class": "wall", "level": 1,
      "parameters": {"Sill Height": )" +
         len(0.9) + R"(, "Room Volume": )" + full(60.0 * perMetre * perMetre * perMetre) + R"(},
      "locationLine": {"start": [0, 0, 0], "end": [)" +
         len(6) + R"(, 0, 0]},
      "geometry": [{"kind": "extrusion", "origin": [0, 0, )" +
         len(0.1) + R"(],
        "loops": [[[0, 0], [)" +
         len(6) + R"(, 0], [)" + len(6) + ", " + len(0.25) + "], [0, " + len(0.25) +
         R"(], [0, 0]]], "depth": )" + len(3) + "}]}]}";
}

// The file in millimetres is the reference, and those in feet and metres are compared with it.
// Summaries cover class counts, levels and extents; parameters and the location line are then read
// from the wall itself.
TEST(HvModelReader, MillimetresAndFeetGiveTheSameDatabase) {
  const auto mm = hvtest::readText(building("mm", 1000.0));
  const auto ft = hvtest::readText(building("ft", 1.0 / 0.3048));
  const auto m = hvtest::readText(building("m", 1.0));
  for (const VkHvDatabase* other : {ft.get(), m.get()}) {
    const VkHvModelSummary a = vkhvSummarizeModel(*mm), b = vkhvSummarizeModel(*other);
    EXPECT_EQ(a.countsByClass, b.countsByClass);
    ASSERT_EQ(a.levels.size(), b.levels.size());
    for (std::size_t i = 0; i < a.levels.size(); ++i)
      EXPECT_NEAR(a.levels[i].elevation, b.levels[i].elevation, 1e-9);
    EXPECT_TRUE(a.extents.isEqualTo(b.extents, VkGeTol(1e-9, 1e-9)));
    const auto wallA = hvtest::first<VkHvVWall>(*mm), wallB = hvtest::first<VkHvVWall>(*other);
    // Parameters 3 and 4 are a length and a volume, which convert by different powers of the unit.
    // Treating both as lengths would make the volumes differ between the files.
    for (VkHvHandle param : {3, 4}) {
      double va = 0, vb = 0;
      ASSERT_EQ(wallA->getParam(mm->getObjectId(param, false), va), eOk);
      ASSERT_EQ(wallB->getParam(other->getObjectId(param, false), vb), eOk);
      // The tolerance is relative because the two values are of very different size.
      EXPECT_NEAR(va, vb, 1e-9 * std::abs(va));
    }
    EXPECT_NEAR(wallA->getLocationCurve()->length(), wallB->getLocationCurve()->length(), 1e-9);
  }
  // Inside, lengths are feet.
  EXPECT_NEAR(vkhvSummarizeModel(*mm).levels[1].elevation, 3.2 / 0.3048, 1e-9);
  // The solid starts 0.1 m above zero and is 3 m deep, so its top is at 3.1 m, below the upper
  // level at 3.2 m.
  EXPECT_NEAR(vkhvSummarizeModel(*mm).extents.maxPoint().z, 3.1 / 0.3048, 1e-9);
}

// Two settings of units meet here: "units" says how the numbers of the file are to be read, while
// "unitSystem" and "displayUnits" say how the model shows them. Neither may change the other, so
// offsets given in metres are still stored in feet in an imperial project.
TEST(HvModelReader, ProjectInformationLocationAndUnits) {
  const auto db = hvtest::readText(R"({"version": 1, "units": {"length": "m", "angle": "deg"},
    "project": {"name": "P", "number": "N-1", "address": "1 Main Street", "author": "A. Author",
      "language": "DEU", "unitSystem": "imperial", "displayUnits": {"length": "inches", "currency": "euroPrefix"},
      "location": {"placeName": "Basel", "latitude": 47.5, "longitude": 7.6, "eastOffset": 100, "angle": 30},
      "basePoint": {"position": [0, 0, 0], "sharedPosition": [0, 0, 260]}}})");
  const auto info = VkHvProjectInfo::getProjectInfoId(db.get()).openAs<VkHvProjectInfo>();
  ASSERT_TRUE(info);
  VkString text;
  EXPECT_EQ(info->getParam(P::kProjectName, text), eOk);
  EXPECT_EQ(text, VkString(L"P"));
  EXPECT_EQ(info->getParam(P::kProjectAddress, text), eOk);
  EXPECT_EQ(text, VkString(L"1 Main Street"));
  EXPECT_EQ(db->getBasicFileInfo().getLanguageWhenSaved(), VkString(L"DEU"));
  EXPECT_EQ(db->getDisplayUnitSystem(), VkHv::DisplayUnitSystem::kImperial);
  ASSERT_TRUE(VkHvGeoLocation::isGeoLocationAllowed(db.get()));
  const auto location = VkHvGeoLocation::getActiveLocationId(db.get()).openAs<VkHvGeoLocation>();
  // The location is an instance whose symbol is the site: place name and latitude belong to the
  // site, offsets and angle to the location.
  const auto site = location->getInstanceInfo().getSymbolId().openAs<VkHvGeoSite>();
  ASSERT_TRUE(site);
  EXPECT_EQ(site->getPlaceName(), VkString(L"Basel"));
  // Angles are stored in radians, so 47.5 degrees becomes about 0.829.
  EXPECT_NEAR(site->getLatitude(), 47.5 * std::numbers::pi / 180, 1e-12);
  double east, north, elevation, angle;
  // Asking for the project origin gives the offsets themselves: 100 m east is about 328.08 feet,
  // and 30 degrees is a sixth of pi.
  location->getProjectPosition(VkGePoint3d(0, 0, 0), east, north, elevation, angle);
  EXPECT_NEAR(east, 100 / 0.3048, 1e-9);
  EXPECT_NEAR(angle, std::numbers::pi / 6, 1e-12);
  const auto basePoint = VkHvBasePoint::getProjectBasePointId(db.get()).openAs<VkHvBasePoint>();
  EXPECT_NEAR(basePoint->getSharedPosition().z, 260 / 0.3048, 1e-9);
  // The units element is found through its tracking record in the database, not by an id from the
  // file, as the file gives it none.
  const auto tracking =
      VkHvUnitsTracking::cast(db->getAppInfo(VkHv::ManagerType::kUnitsTracking, false).get());
  const auto units = tracking->getUnitsElemId().openAs<VkHvUnitsElem>()->getUnits();
  EXPECT_EQ(units->getFormatOptions(VkHvSpecTypeId::kLength).getUnitTypeId(), VkHvUnitTypeId::kInches);
  EXPECT_EQ(units->getFormatOptions(VkHvSpecTypeId::kCurrency).getSymbolTypeId(),
            VkHvSymbolTypeId::kEuroPrefix);
  // "displayUnits" does not mention areas, so they follow the imperial unit system, while the
  // length above was set to inches explicitly.
  EXPECT_EQ(units->getFormatOptions(VkHvSpecTypeId::kArea).getUnitTypeId(), VkHvUnitTypeId::kSquareFeet);
}

TEST(HvModelReader, CategoriesMaterialsFamiliesTypesAndInstances) {
  const auto db = hvtest::readText(R"({"version": 1, "units": {"length": "mm"},
    "materials": [{"id": 1, "name": "Oak", "color": [150, 111, 51], "transparency": 20}],
    "categories": [{"id": 2, "name": "Partitions", "parent": "WALLS", "material": 1}],
    "families": [{"id": 5, "name": "Basic Wall", "kind": "system", "category": "WALLS",
                  "types": [{"id": 6, "name": "Partition 100", "function": "interior",
                             "layers": [{"function": "finish1", "width": 12.5, "material": 1},
                                        {"function": "structure", "width": 75},
                                        {"function": "finish2", "width": 12.5, "material": 1}]}]},
                 {"id": 7, "name": "Single Door", "category": "DOORS",
                  "types": [{"id": 8, "name": "900 x 2100", "parameters": {"FAMILY_WIDTH_PARAM": 900}}]}],
    "elements": [{"id": 10, "class": "wall", "type": 6, "category": 2},
                 {"id": 11, "class": "familyInstance", "type": 8, "host": 10, "origin": [1000, 0, 0]}]})");
  const auto material = db->getObjectId(1, false).openAs<VkHvMaterialElem>();
  EXPECT_EQ(material->getColor(), VkHvCmColor(150, 111, 51));
  EXPECT_EQ(material->getMaterial()->getTransparency(), 20);
  const auto partitions = db->getObjectId(2, false).openAs<VkHvCategoryElem>();
  // "WALLS" names a built-in category, which has a fixed negative handle, so it cannot clash with
  // the positive ids used in this file.
  EXPECT_EQ(partitions->getParentCategoryId().getHandle(), -2000011);
  const auto wall = db->getObjectId(10, false).openAs<VkHvVWall>();
  // The wall's own "category" goes before the category of its type's family, which is WALLS.
  EXPECT_EQ(wall->getHeaderCategoryId().getHandle(), 2);
  EXPECT_EQ(wall->getFamilyName(), VkString(L"Basic Wall"));
  EXPECT_EQ(wall->getTypeName(), VkString(L"Partition 100"));
  // The layers add up to 12.5 + 75 + 12.5 = 100 mm; the factor 304.8 turns the stored feet back
  // into millimetres.
  EXPECT_NEAR(wall->getTotalLayersWidth() * 304.8, 100.0, 1e-9);
  const auto type = wall->getTypeID().openAs<VkHvWallType>();
  EXPECT_EQ(type->getFunction(), VkHvWallType::kInterior);
  EXPECT_EQ(type->getCompoundStructure()->getLayers()[1].getLayerFunction(),
            VkHvCompoundStructureLayer::kStructure);
  const auto door = db->getObjectId(11, false).openAs<VkHvFamilyInstance>();
  // The door gives no category itself and takes DOORS from the family of its type.
  EXPECT_EQ(door->getHeaderCategoryId().getHandle(), -2000023);
  EXPECT_EQ(door->getHostId(), wall->objectId());
  EXPECT_TRUE(door->getFamilySymbolId().openAs<VkHvFamilySymbol>());
  double width = 0;
  // The file names the parameter by its built-in key, and it is set on the type, so it is read
  // from the door's symbol and not from the door. 900 mm is about 2.953 feet.
  EXPECT_EQ(door->getFamilySymbolId().openAs<VkHvElement>()->getParam(P::kFamilyWidth, width), eOk);
  EXPECT_NEAR(width, 900 / 304.8, 1e-12);
}

// Sub-categories are read before the file's categories join the database:
// one of a file category still takes that category's material.
TEST(HvModelReader, ASubCategoryOfAFileCategoryTakesItsMaterial) {
  // Category 3 stands before its parent 2 in the file and has no material of its own, so the
  // parent must be found while neither is in the database yet.
  const auto db = hvtest::readText(R"({"version": 1, "units": {"length": "m"},
    "materials": [{"id": 1, "name": "Oak", "color": [150, 111, 51]}],
    "categories": [{"id": 3, "name": "Oak Panels", "parent": 2}, {"id": 2, "name": "Panels", "parent": "WALLS", "material": 1}],
    "elements": [{"id": 10, "class": "directShape", "category": 3,
                  "geometry": [{"kind": "mesh", "points": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "facets": [[0, 1, 2]]}]}]})");
  const auto geometry = db->getObjectId(10, false).openAs<VkHvElement>()->getGeometry(VkHvGeometryOptions());
  // The mesh names no style, so its node gets the one of the element's category. The colour
  // follows from material 1, which category 3 can only have from its parent.
  const auto style = geometry->nodes()[0]->getGStyleId().openAs<VkHvGStyleElem>();
  ASSERT_TRUE(style);
  EXPECT_EQ(style->getGStyle()->getMaterialElemId().getHandle(), 1);
  EXPECT_EQ(style->getGStyleColor(), VkHvCmColor(150, 111, 51));
}

// Much of this is checked through tracking records of the database, which the reader has to fill
// along with the elements: plans by level, the list of phases, and the design option sets.
TEST(HvModelReader, LevelsViewsPhasesAndDesignOptions) {
  const auto db = hvtest::readText(R"({"version": 1, "units": {"length": "m"},
    "levels": [{"id": 1, "name": "L0", "elevation": 0}, {"id": 2, "name": "Top", "elevation": 6, "buildingStorey": false}],
    "phases": [{"id": 3, "name": "Existing"}, {"id": 4, "name": "New"}],
    "designOptions": [{"id": 5, "name": "Entrance", "options": [{"id": 6, "name": "A"}, {"id": 7, "name": "B", "main": true}]}],
    "views": [{"id": 8, "name": "L0 plan", "kind": "floorPlan", "level": 1, "detailLevel": "fine", "phase": 4},
              {"id": 9, "name": "3D", "kind": "3d", "hiddenCategories": ["ROOMS"],
               "sectionBox": {"min": [0, 0, 0], "max": [10, 10, 3], "active": true}}],
    "elements": [{"id": 10, "class": "wall", "level": 1, "phaseCreated": 4, "designOption": 7}]})");
  EXPECT_FALSE(db->getObjectId(2, false).openAs<VkHvLevel>()->getIsBuildingStory());
  const auto plans =
      VkHvLevelPlanViewTracking::cast(db->getAppInfo(VkHv::ManagerType::kLevelPlanViewTracking, false).get());
  ASSERT_TRUE(plans);
  const auto views = plans->getViewPlans(db->getObjectId(1, false));
  // Only the floor plan names level 1. The 3D view has no level and must not appear among its
  // plans.
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views.begin()->getHandle(), 8);
  EXPECT_EQ(db->getObjectId(8, false).openAs<VkHvDBView>()->getDetailLevel(), VkHv::DetailLevel::kFine);
  const auto view3d = db->getObjectId(9, false).openAs<VkHvDBView3d>();
  EXPECT_TRUE(view3d->isSectionBoxActive());
  EXPECT_NEAR(view3d->getSectionBox()->getExtents().maxPoint().z, 3 / 0.3048, 1e-9);
  // The hidden category is named by its key in the file and asked for by its built-in handle.
  EXPECT_TRUE(view3d->isCategoryHidden(-2000160));
  const auto unique = VkHvUniqueElementsTracking::cast(
      db->getAppInfo(VkHv::ManagerType::kUniqueElementsTracking, false).get());
  const auto phases =
      unique->getElementId(VkHv::UniqueElementType::kAllProjectPhases, false).openAs<VkHvAllProjectPhases>();
  ASSERT_EQ(phases->getPhaseIds().size(), 2u);
  // Phases keep the order of the file, which is their order in time: "Existing" first, then "New".
  EXPECT_EQ(phases->getPhaseIds()[1].getHandle(), 4);
  const auto sets = VkHvDesignOptionSetTracking::cast(
      db->getAppInfo(VkHv::ManagerType::kDesignOptionSetTracking, false).get());
  // The set is tracked, its two options are not, so the count is 1. The main option is the one
  // marked "main", here the second, and not simply the first listed.
  ASSERT_EQ(sets->getElemIdSet().size(), 1u);
  EXPECT_EQ(sets->getElemIdSet().begin()->openAs<VkHvDesignOptionSet>()->getMainDesignOption().getHandle(),
            7);
  const auto wall = db->getObjectId(10, false).openAs<VkHvElement>();
  EXPECT_EQ(wall->getCreatedPhaseId().getHandle(), 4);
  EXPECT_EQ(wall->getElementHeader()->getDesignOptionId().getHandle(), 7);
}

// The range of lengths admits every real place: map coordinates of
// millions of metres, a site at the edge of the range, the thinnest layer.
TEST(HvModelReader, LengthsUpToTheEdgesOfTheRangeAreRead) {
  // The levels lie exactly on both ends of the range, which shows that the bounds are included;
  // the north offset stops half a metre short of one.
  const auto db = hvtest::readText(R"({"version": 1, "units": {"length": "m"},
    "project": {"location": {"eastOffset": 2600000, "northOffset": 9999999.5, "elevation": -430}},
    "levels": [{"id": 1, "name": "L0", "elevation": -1e7}, {"id": 2, "name": "L1", "elevation": 1e7}],
    "families": [{"id": 5, "name": "Wall", "kind": "system", "category": "WALLS",
      "types": [{"id": 6, "name": "Film", "layers": [{"function": "membrane", "width": 0.000001}]}]}]})");
  // The tolerances follow the size of the values: about 3.3e7 feet here, but only about 3.3e-6
  // feet for the layer below, where a tolerance of 1e-3 would accept even a width of zero.
  EXPECT_NEAR(db->getObjectId(2, false).openAs<VkHvLevel>()->getElevation(), 1e7 / 0.3048, 1e-3);
  const auto type = db->getObjectId(6, false).openAs<VkHvWallType>();
  EXPECT_NEAR(type->getCompoundStructure()->getLayerWidth(0), 1e-6 / 0.3048, 1e-15);
}

// Links that do not come round are read: groups in groups, hosts of hosts,
// nested instances, one type shown by several others.
TEST(HvModelReader, LinksWithoutCyclesAreRead) {
  // Several things are reached by more than one way without any cycle: type 8 shows type 6
  // directly and again twice through type 7, and instance 13 leads to 12 both as its super
  // instance and through its host 14. A check that took every second visit for a cycle would
  // refuse this file.
  const auto db = hvtest::readText(R"({"version": 1, "units": {"length": "m"},
    "families": [{"id": 5, "name": "F", "types": [
      {"id": 6, "name": "Leaf", "geometry": [{"kind": "extrusion", "loops": [[[0, 0], [1, 0], [1, 1], [0, 0]]], "depth": 1}]},
      {"id": 7, "name": "Pair", "geometry": [{"kind": "instance", "symbol": 6}, {"kind": "instance", "symbol": 6}]},
      {"id": 8, "name": "Pairs", "geometry": [{"kind": "instance", "symbol": 7}, {"kind": "instance", "symbol": 6}]}]}],
    "elements": [
      {"id": 10, "class": "group", "members": [11, 12]}, {"id": 11, "class": "group", "members": [13]},
      {"id": 12, "class": "familyInstance", "type": 8},
      {"id": 13, "class": "familyInstance", "type": 7, "host": 14, "superInstance": 12},
      {"id": 14, "class": "familyInstance", "type": 6, "host": 12},
      {"id": 15, "class": "opening", "host": 13}]})");
  // An element answers with the group that lists it directly: 13 is in 11, and only 11 is in 10.
  EXPECT_EQ(db->getObjectId(13, false).openAs<VkHvElement>()->getGroupId().getHandle(), 11);
  EXPECT_EQ(db->getObjectId(11, false).openAs<VkHvElement>()->getGroupId().getHandle(), 10);
  EXPECT_EQ(db->getObjectId(13, false).openAs<VkHvFamilyInstance>()->getSuperInstanceId().getHandle(), 12);
}

// A member given twice counts once, the later; a null member counts as
// absent, in parameters too.
TEST(HvModelReader, MembersGivenTwiceOrNull) {
  const auto db = hvtest::readText(R"({"version": 1, "units": {"length": "m"},
    "levels": [{"id": 1, "name": "First", "elevation": 0, "name": "Second", "buildingStorey": null}],
    "elements": [{"id": 10, "class": "wall", "parameters": {"FIRE_RATING": null, "ALL_MODEL_DESCRIPTION": "kept"}}]})");
  const auto level = db->getObjectId(1, false).openAs<VkHvLevel>();
  // The second "name" replaces the first, though another member stands between them.
  EXPECT_EQ(level->getElementName(), VkString(L"Second"));
  // A null "buildingStorey" gives the default, which is true.
  EXPECT_TRUE(level->getIsBuildingStory());
  const auto wall = db->getObjectId(10, false).openAs<VkHvElement>();
  VkString text;
  // A null parameter is not stored as an empty text: it is not there at all. The parameter after
  // it is still read.
  EXPECT_EQ(wall->getParam(P::kFireRating, text), eKeyNotFound);
  EXPECT_EQ(wall->getParam(P::kAllModelDescription, text), eOk);
}

}  // namespace

// Links made while the fields are read (members naming their group or
// assembly, stairs listing their runs) carry the ids of the elements that
// make them, though those elements join the database only at the end.
TEST(HvModelReader, MembersNameTheirGroupAndAssemblyAndStairsTheirRuns) {
  // The links are written from different sides: group and assembly list their members, while the
  // run names its stairs. In each case the other side must learn of it, and both walls stand in
  // the file before the elements that claim them. The numbers agree as well: two risers of 0.18
  // make the run's top of 0.36.
  const auto db = hvtest::readText(R"({"version": 1, "units": {"length": "m"}, "elements": [
    {"id": 10, "class": "wall"}, {"id": 11, "class": "wall"},
    {"id": 12, "class": "group", "members": [10]}, {"id": 13, "class": "assembly", "members": [11]},
    {"id": 14, "class": "stairs", "risers": 2, "riserHeight": 0.18, "treadDepth": 0.28},
    {"id": 15, "class": "stairsRun", "stairs": 14, "bottom": 0, "top": 0.36, "width": 1, "topRiser": 2}]})");
  // Group and assembly are asked of the common element class, so one helper serves both walls; the
  // stairs below are opened as their own class for their runs.
  auto open = [&](VkHvHandle handle) { return db->getObjectId(handle, false).openAs<VkHvElement>(); };
  EXPECT_EQ(open(10)->getGroupId().getHandle(), 12);
  EXPECT_EQ(open(11)->getAssemblyInstanceId().getHandle(), 13);
  const auto stairs = db->getObjectId(14, false).openAs<VkHvStairsElement>();
  // The stairs list no runs in the file, so this entry can only come from the "stairs": 14 of the
  // run.
  ASSERT_EQ(stairs->getRunsAndLandings().size(), 1u);
  EXPECT_EQ(stairs->getRunsAndLandings()[0].getHandle(), 15);
}
