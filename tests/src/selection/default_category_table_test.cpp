/*
 * Pins down the built-in category tables of the selection code, so that a lost, added or moved row
 * fails a test. The first tests fill a class table through setDefaultCategoryClasses and check it
 * by totals, by single ids and by a list of category and class pairs. The others check the
 * predefined types and the mappable categories with their groups. Each test fetches its tables
 * anew, and a deliberate change to a table needs the counts here changed with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "hv/vk_hv_built_in_category.h"
#include "selection/default_category_table.h"
#include "selection/mappable_categories.h"

using namespace WQ_IFCEXPORT;

namespace {

TEST(DefaultCategoryTable, HoldsItsRowsWithTheirTextsAsGiven) {
  // The row with id -1 must be gone after the fill. If it stayed, the size would be 1193 and the
  // last key -1 instead of -2000002.
  CategoryClassTable table{{-1, "stale"}};
  setDefaultCategoryClasses(table);
  EXPECT_EQ(table.size(), 1192u);
  std::map<std::string, int> rowsByKind;
  std::set<std::string> classes;
  for (const auto& [id, text] : table) {
    // Sorts each row into one of three kinds, which together make up the table: 224 + 142 + 826 =
    // 1192. A row that changes kind therefore shifts two of the counts even though the size stays
    // the same.
    const std::string kind = text.isEmpty() ? "empty" : text == "Not Exported" ? "not exported" : "class";
    ++rowsByKind[kind];
    // Only real class texts are collected, so the empty text and "Not Exported" do not count among
    // the 51 distinct ones.
    if (kind == "class") classes.insert(text.str());
  }
  EXPECT_EQ(rowsByKind["class"], 224);
  EXPECT_EQ(rowsByKind["not exported"], 142);
  EXPECT_EQ(rowsByKind["empty"], 826);
  EXPECT_EQ(classes.size(), 51u);

  // The ids are negative and in ascending order, so the first row has the largest magnitude.
  EXPECT_EQ(table.begin()->first, -20034100);
  EXPECT_EQ(table.rbegin()->first, -2000002);
  EXPECT_EQ(table.at(-2000011), VkAnsiString("IfcWall"));
  EXPECT_EQ(table.at(-2009664), VkAnsiString("Not Exported"));
  // at() throws for a missing key, so this proves that the row exists and has an empty text. The
  // ids below have no row at all, which is a different state.
  EXPECT_EQ(table.at(-2000012), VkAnsiString());
  EXPECT_EQ(table.count(-2000009), 0u) << "an id in a gap has no row";
  EXPECT_EQ(table.count(-2006177), 0u);
  EXPECT_EQ(table.count(-2006174), 0u);
  EXPECT_EQ(table.at(-2008132), VkAnsiString("IFCCableCarrierSegment"));
  EXPECT_EQ(table.at(-2008128), VkAnsiString("IFCCableCarrierFitting"));
  EXPECT_EQ(table.at(-2008126), VkAnsiString("IFCCableCarrierFittingType"));
  EXPECT_EQ(table.at(-2009016), VkAnsiString("IfcReinforcementMesh"));
  EXPECT_EQ(table.at(-2009000), VkAnsiString("IfcReinforcingMesh"));
  EXPECT_EQ(table.at(-2000170), VkAnsiString("IfcCurtainWall"));
  EXPECT_EQ(table.at(-2000171), VkAnsiString("IfcCurtainWall"));
}

// The class each built-in category of exported elements becomes: a row
// moved to the wrong class keeps the table's size and its set of classes.
TEST(DefaultCategoryTable, EachCategoryOfExportedElementsBecomesItsClass) {
  namespace Category = VkHv::BuiltInCategory;
  // Pairs a category with its expected class text, so a new expectation needs only one more line.
  struct Row {
    Category::Enum category;
    const char* className;
  } const rows[] = {
      {Category::kWalls, "IfcWall"},
      {Category::kCurtainGrids, "IfcWall"},
      {Category::kWindows, "IfcWindow"},
      {Category::kDoors, "IfcDoor"},
      {Category::kFloors, "IfcSlab"},
      {Category::kStructuralFoundation, "IfcSlab"},
      {Category::kRoofs, "IfcRoof"},
      {Category::kCeilings, "IfcCovering"},
      {Category::kDuctInsulations, "IfcCovering"},
      {Category::kDuctLinings, "IfcCovering"},
      {Category::kFurniture, "IfcFurniture"},
      {Category::kCasework, "IfcFurniture"},
      {Category::kColumns, "IfcColumn"},
      {Category::kStructuralColumns, "IfcColumn"},
      {Category::kGenericModels, "IfcBuildingElementProxy"},
      {Category::kStructuralFraming, "IfcBuildingElementProxy"},
      {Category::kElectricalEquipment, "IfcBuildingElementProxy"},
      {Category::kMechanicalEquipment, "IfcBuildingElementProxy"},
      {Category::kCurtainWallCategory, "IfcCurtainWall"},
      {Category::kCurtainSystems, "IfcCurtainWall"},
      {Category::kCurtainPanels, "IfcCurtainWall"},
      {Category::kCurtainWallMullions, "IfcCurtainWall"},
      {Category::kStairs, "IfcStair"},
      {Category::kStairsRuns, "IfcStair"},
      {Category::kStairsLandings, "IfcStair"},
      {Category::kRamps, "IfcRamp"},
      {Category::kRailings, "IfcRailing"},
      {Category::kTopRails, "IfcRailing"},
      {Category::kHandrails, "IfcRailing"},
      {Category::kRailingSupports, "IfcRailing"},
      {Category::kRooms, "IfcSpace"},
      {Category::kAreas, "IfcSpace"},
      {Category::kHvacZones, "IfcZone"},
      {Category::kLevels, "IfcBuildingStorey"},
      {Category::kSite, "IfcSite"},
      {Category::kTopography, "IfcSite"},
      {Category::kAssemblies, "IfcElementAssembly"},
      {Category::kGrids, "IfcGrid"},
      {Category::kPlumbingFixtures, "IfcFlowTerminal"},
      {Category::kLightingFixtures, "IfcLightFixtureType"},
      {Category::kDuctCurves, "IfcDuctSegment"},
      {Category::kFlexDuctCurves, "IfcDuctSegment"},
      {Category::kDuctFitting, "IfcDuctFitting"},
      {Category::kPipeCurves, "IfcPipeSegment"},
      {Category::kPipeFitting, "IfcPipeFitting"},
  };
  CategoryClassTable table;
  setDefaultCategoryClasses(table);
  for (const Row& row : rows) {
    const auto found = table.find(row.category);
    // Stops the test at a missing row, because the next line would otherwise dereference end().
    ASSERT_NE(found, table.end()) << row.category;
    EXPECT_EQ(found->second, VkAnsiString(row.className)) << row.category;
  }
}

TEST(DefaultCategoryTable, PredefinedTypesAscendByCategory) {
  const auto rows = defaultCategoryPredefinedTypes();
  // Asserted rather than expected, since front() and back() below need a table that is not empty.
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                             [](const auto& a, const auto& b) { return a.categoryId < b.categoryId; }));
  EXPECT_EQ(rows.front().categoryId, -2009600);
  // Compares the characters; a plain equality test on C strings would compare addresses.
  EXPECT_STREQ(rows.front().predefinedType, "TRUSS");
  EXPECT_EQ(rows.back().categoryId, -2001300);
  EXPECT_STREQ(rows.back().predefinedType, "BASESLAB");
}

TEST(MappableCategories, GroupMembersAreMappableAndBelongToOneGroupThatTheyDoNotKey) {
  const std::vector<std::int64_t> mappable = mappableCategories();
  EXPECT_EQ(mappable.size(), 623u);
  EXPECT_TRUE(std::is_sorted(mappable.begin(), mappable.end()));
  // A sorted list may still hold duplicates. The set drops them, so a repeated id would make the
  // difference of 542 below come out too small.
  const std::set<std::int64_t> ids(mappable.begin(), mappable.end());
  const RelatedCategoryGroups& groups = relatedCategoryGroups();
  EXPECT_EQ(groups.size(), 36u);
  std::set<std::int64_t> members;
  std::size_t memberCount = 0;
  for (const auto& [key, list] : groups) {
    EXPECT_TRUE(ids.count(key)) << key;
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end())) << key;
    for (std::int64_t m : list) {
      EXPECT_TRUE(ids.count(m)) << m;
      // A member that was itself a key would nest one group in another; groups stay one level
      // deep.
      EXPECT_EQ(groups.count(m), 0u) << m;
      members.insert(m);
      ++memberCount;
    }
  }
  EXPECT_EQ(memberCount, 81u);
  // The running count and the set agree only if no id is listed twice, in one group or across two.
  EXPECT_EQ(members.size(), 81u);
  // 623 mappable ids less 81 members leaves 542 that are not subordinate to another category.
  EXPECT_EQ(ids.size() - members.size(), 542u);
  EXPECT_EQ(groups.at(-2000011), (std::vector<std::int64_t>{-2000999, -2000997, -2000545}));
}

}  // namespace
