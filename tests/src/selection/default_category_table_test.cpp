#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "selection/default_category_table.h"
#include "selection/mappable_categories.h"

using namespace WQ_IFCEXPORT;

namespace {

TEST(DefaultCategoryTable, HoldsItsRowsWithTheirTextsAsGiven) {
  CategoryClassTable table{{-1, "stale"}};
  setDefaultCategoryClasses(table);
  EXPECT_EQ(table.size(), 1192u);
  std::map<std::string, int> rowsByKind;
  std::set<std::string> classes;
  for (const auto& [id, text] : table) {
    const std::string kind = text.isEmpty() ? "empty" : text == "Not Exported" ? "not exported" : "class";
    ++rowsByKind[kind];
    if (kind == "class") classes.insert(text.str());
  }
  EXPECT_EQ(rowsByKind["class"], 224);
  EXPECT_EQ(rowsByKind["not exported"], 142);
  EXPECT_EQ(rowsByKind["empty"], 826);
  EXPECT_EQ(classes.size(), 51u);

  EXPECT_EQ(table.begin()->first, -20034100);
  EXPECT_EQ(table.rbegin()->first, -2000002);
  EXPECT_EQ(table.at(-2000011), VkAnsiString("IfcWall"));
  EXPECT_EQ(table.at(-2009664), VkAnsiString("Not Exported"));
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

TEST(DefaultCategoryTable, PredefinedTypesAscendByCategory) {
  const auto rows = defaultCategoryPredefinedTypes();
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                             [](const auto& a, const auto& b) { return a.categoryId < b.categoryId; }));
  EXPECT_EQ(rows.front().categoryId, -2009600);
  EXPECT_STREQ(rows.front().predefinedType, "TRUSS");
  EXPECT_EQ(rows.back().categoryId, -2001300);
  EXPECT_STREQ(rows.back().predefinedType, "BASESLAB");
}

TEST(MappableCategories, GroupMembersAreMappableAndBelongToOneGroupThatTheyDoNotKey) {
  const std::vector<std::int64_t> mappable = mappableCategories();
  EXPECT_EQ(mappable.size(), 623u);
  EXPECT_TRUE(std::is_sorted(mappable.begin(), mappable.end()));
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
      EXPECT_EQ(groups.count(m), 0u) << m;
      members.insert(m);
      ++memberCount;
    }
  }
  EXPECT_EQ(memberCount, 81u);
  EXPECT_EQ(members.size(), 81u);
  EXPECT_EQ(ids.size() - members.size(), 542u);
  EXPECT_EQ(groups.at(-2000011), (std::vector<std::int64_t>{-2000999, -2000997, -2000545}));
}

}  // namespace
