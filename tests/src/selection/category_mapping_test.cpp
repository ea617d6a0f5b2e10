/*
 * Runs the loader of category mapping files against a test database and compares both the
 * resulting table of classes and the text it prints. The fixture writes UTF-16 text with
 * tab-separated columns to a temporary folder, loads it, and hands back the captured output. The
 * loader fills a table reached through a global getter, so tests that load repeatedly clear it in
 * between, or an earlier result could pass for the new one. Labels in the file are matched with
 * those of a label extension registered on VkHvObject; without that extension, or without a usable
 * file, the built-in defaults are loaded instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "hv/vk_hv_label_utils_pe.h"
#include "hv/vk_hv_object.h"
#include "run/export_state.h"
#include "selection/category_class_table.h"
#include "selection/category_mapping.h"
#include "selection/default_category_table.h"
#include "src/selection/mapping_file_text.h"
#include "src/selection/selection_test_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::SelectionTestRun;
using WQ_IFCEXPORT::testing::Utf16;
using WQ_IFCEXPORT::testing::utf16Bytes;
namespace fs = std::filesystem;

namespace {

constexpr VkHvHandle kWalls = -2000011, kWindows = -2000014, kFloors = -2000032, kStairs = -2000120;
constexpr VkHvHandle kRuns = -2000123, kLandings = -2000124, kFurniture = -2000080;

// The platform's labels, some of them replaced by a test.
class TestLabels : public VkHvLabelUtilsPE {
 public:
  // A replaced label wins over the built-in one, and a category found in neither place gives an
  // empty string, because the info pointer may be null.
  VkString getLabelFor(VkHv::BuiltInCategory::Enum category) const override {
    if (const auto found = replaced.find(category); found != replaced.end()) return found->second;
    const VkHvBuiltInCategoryInfo* info = vkhvFindBuiltInCategory(category);
    return info ? VkString(info->label) : VkString();
  }
  std::map<long long, VkString> replaced;
};

class CategoryMappingTest : public ::testing::Test {
 protected:
  // The folder name joins the process id and the test name, so tests running at the same time in
  // different processes do not share files.
  CategoryMappingTest()
      : m_folder(fs::temp_directory_path() /
                 ("wq-mapping-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::create_directories(m_folder);
    // The extension is registered by address, so m_labels has to outlive the registration.
    VkHvObject::desc()->addX(VkHvLabelUtilsPE::desc(), &m_labels);
  }
  // The body runs before the members are destroyed, so the extension is taken off while m_labels
  // still exists.
  ~CategoryMappingTest() override {
    VkHvObject::desc()->delX(VkHvLabelUtilsPE::desc());
    fs::remove_all(m_folder);
  }

  // The counter gives a second file of the same test a new name. Binary mode matters because a
  // translated line end would insert single bytes into the two-byte text.
  VkString writeFile(const std::u16string& text, Utf16 form = Utf16::kBigEndianWithMark) {
    const fs::path path = m_folder / ("mapping-" + std::to_string(++m_files) + ".txt");
    std::ofstream(path, std::ios::binary) << utf16Bytes(text, form);
    return VkString::fromUtf8(path.string());
  }
  // Loads the mapping from the file name; what was printed.
  std::string load(const VkString& fileName) {
    ::testing::internal::CaptureStdout();
    loadCategoryMapping(m_run.db(), fileName);
    return ::testing::internal::GetCapturedStdout();
  }
  // This is a reference to the global table, so a later load or clear changes what it shows. Copy
  // it to keep a result.
  const CategoryClassTable& table() const { return getCategoryClassTable(); }
  // The text "(none)" means that the category has no entry, which differs from an entry whose
  // class is "Not Exported".
  std::string classOf(VkHvHandle category) const {
    const auto found = table().find(category);
    return found == table().end() ? "(none)" : found->second.str();
  }
  // Filled directly into a table of its own, so the expected value does not depend on the loader
  // or on the global table.
  static CategoryClassTable defaults() {
    CategoryClassTable t;
    setDefaultCategoryClasses(t);
    return t;
  }

  SelectionTestRun m_run;
  VkStaticRxObject<TestLabels> m_labels;
  fs::path m_folder;
  int m_files = 0;
};

TEST_F(CategoryMappingTest, WithoutAFileNameOrLabelsTheDefaultsAreLoadedSilently) {
  EXPECT_EQ(load(L""), "");
  EXPECT_EQ(table(), defaults());
  // The line contradicts the default class of walls, so the comparison below would fail if the
  // file were read without labels.
  const VkString file = writeFile(u"Walls\t\tIfcColumn\t\t\n");
  VkHvObject::desc()->delX(VkHvLabelUtilsPE::desc());
  // Without this, the defaults left by the first load would satisfy the second comparison.
  getCategoryClassTable().clear();
  EXPECT_EQ(load(file), "");
  EXPECT_EQ(table(), defaults());
  // The destructor removes the extension again, so it is put back first.
  VkHvObject::desc()->addX(VkHvLabelUtilsPE::desc(), &m_labels);
}

TEST_F(CategoryMappingTest, AFileThatCannotBeOpenedIsReportedAndTheDefaultsAreLoaded) {
  const std::string missing = (m_folder / "no such file.txt").string();
  EXPECT_EQ(load(VkString::fromUtf8(missing)),
            "Failed to open category mapping file " + missing + ". Loading defaults.\n");
  EXPECT_EQ(table(), defaults());
  // The two escaped bytes are one non-ASCII letter in UTF-8; the path has to survive the way into
  // VkString and back into the message.
  const std::string nonAscii = (m_folder / "Zuordnung \xC3\xBC.txt").string();
  EXPECT_EQ(load(VkString::fromUtf8(nonAscii)),
            "Failed to open category mapping file " + nonAscii + ". Loading defaults.\n");
}

TEST_F(CategoryMappingTest, TheFileReplacesTheDefaultsAndItsSubCategoriesAndGroupsFollowIt) {
  const std::string printed =
      load(writeFile(u"# category\tsub-category\tclass\tnotes\t\n"
                     u"Walls\t\tIfcWall\t\t\n"
                     u"Stairs\tLandings\tIfcSlab\t\t\n"
                     u"Stairs\t\tIfcStair\t\t\n"
                     u"Floors\t\tNot Exported\t\t\n"
                     u"Furniture\t\tifcfurniture \t\t\n"));
  EXPECT_EQ(printed, "");
  EXPECT_EQ(classOf(kWalls), "IfcWall");
  // None of these handles has a line in the file; they receive the class through the group that
  // follows walls.
  for (VkHvHandle member : {-2000999, -2000997, -2000545}) EXPECT_EQ(classOf(member), "IfcWall") << member;
  EXPECT_EQ(classOf(kLandings), "IfcSlab") << "its own earlier line is not overwritten by its parent's";
  EXPECT_EQ(classOf(kRuns), "IfcStair") << "a direct built-in sub-category takes its parent's class";
  for (VkHvHandle member : {-2000920, -2000919}) EXPECT_EQ(classOf(member), "IfcStair") << member;
  EXPECT_EQ(classOf(kFloors), "Not Exported");
  EXPECT_EQ(classOf(kFurniture), "ifcfurniture ") << "texts are kept as written";
  EXPECT_EQ(classOf(kWindows), "(none)") << "nothing of the defaults is merged in";
  // Eleven entries are named above: walls with three members, stairs with two sub-categories and
  // two members, floors and furniture. The load adds two more, and an exact size catches stray
  // ones.
  EXPECT_EQ(table().size(), 13u);
}

// A line naming a class that no element can be exported as is refused by
// its number, and the category keeps the class the built-in table gives it.
TEST_F(CategoryMappingTest, ALineMappingToNoExportableClassIsRefusedAndTheDefaultStays) {
  constexpr VkHvHandle kTopography = -2001340;
  struct Case {
    const char16_t* line;
    VkHvHandle category;
    std::string printed;  // after "Category mapping file F: line 1 maps its category to "
    std::string classAfter;
  };
  const std::string kept = "; the category keeps its default class.\n";
  const Case cases[] = {
      {u"Walls\t\tIfcWal\t\t\n", kWalls, "IfcWal, which names no class of IFC4" + kept, "IfcWall"},
      {u"Walls\t\tIfcBuildingStorey\t\t\n", kWalls,
       "IfcBuildingStorey, which is a spatial class, which no storey may contain" + kept, "IfcWall"},
      {u"Furniture\t\tIfcSpace\t\t\n", kFurniture,
       "IfcSpace, which is a spatial class, which no storey may contain" + kept, "IfcFurnishingElement"},
      {u"Walls\t\tIfcOwnerHistory\t\t\n", kWalls,
       "IfcOwnerHistory, which is no class of products, product types or groups" + kept, "IfcWall"},
      {u"Walls\t\tIfcCartesianPoint\t\t\n", kWalls,
       "IfcCartesianPoint, which is no class of products, product types or groups" + kept, "IfcWall"},
      // Allowed: the built-in table's own spatial class, type names, names
      // renamed for the schema, groups, and classes of any case and spacing.
      {u"Topography\t\tIfcSite\t\t\n", kTopography, "", "IfcSite"},
      {u"Walls\t\tIfcWallType\t\t\n", kWalls, "", "IfcWallType"},
      {u"Walls\t\tIfcGasTerminal\t\t\n", kWalls, "", "IfcGasTerminal"},
      {u"Walls\t\tIfcZone\t\t\n", kWalls, "", "IfcZone"},
      {u"Walls\t\t ifccurtainwall \t\t\n", kWalls, "", " ifccurtainwall "},
  };
  // The refused furniture line is compared with the class read from the built-in table.
  const std::string defaultFurniture = defaults().at(kFurniture).str();
  for (const Case& c : cases) {
    getCategoryClassTable().clear();
    const VkString file = writeFile(c.line);
    const std::string printed = load(file);
    if (c.printed.empty()) {
      EXPECT_EQ(printed, "") << file.toUtf8();
    } else {
      // The exact comparison also shows that a file whose only line is refused does not get the
      // further message that it sets no category.
      EXPECT_EQ(printed, "Category mapping file " + file.toUtf8() + ": line 1 maps its category to " + c.printed);
    }
    EXPECT_EQ(classOf(c.category), c.category == kFurniture && !c.printed.empty() ? defaultFurniture
                                                                                    : c.classAfter)
        << printed;
  }
}

TEST_F(CategoryMappingTest, TheLaterLineWinsButGroupsAndSubCategoriesKeepTheirFirstClass) {
  // The first line gives IfcStair to stairs and, as they have no class yet, to runs, landings and
  // the group members. The second changes stairs alone to IfcRamp. The third names landings itself
  // and so replaces the inherited IfcStair.
  load(
      writeFile(u"Stairs\t\tIfcStair\t\t\n"
                u"Stairs\t\tIfcRamp\t\t\n"
                u"Stairs\tLandings\tIfcSlab\t\t\n"));
  EXPECT_EQ(classOf(kStairs), "IfcRamp");
  EXPECT_EQ(classOf(kRuns), "IfcStair");
  EXPECT_EQ(classOf(-2000920), "IfcStair");
  EXPECT_EQ(classOf(kLandings), "IfcSlab") << "a later line of the sub-category replaces the inherited class";
}

TEST_F(CategoryMappingTest, LabelsMatchExactlyAndGroupMembersCannotBeNamed) {
  // The first three labels differ from "Walls" only in case or by a space. The valid Windows line
  // keeps the load from falling back to the defaults, which would give walls a class after all.
  load(
      writeFile(u"walls\t\tIfcWall\t\t\n"
                u" Walls\t\tIfcWall\t\t\n"
                u"Walls \t\tIfcWall\t\t\n"
                u"Stairs\tRuns\tIfcStairFlight\t\t\n"
                u"Landings\t\tIfcSlab\t\t\n"
                u"Windows\t\tIfcWindow\t\t\n"));
  EXPECT_EQ(classOf(kWalls), "(none)");
  EXPECT_EQ(classOf(kRuns), "(none)") << "a member of a related group is not in the label index";
  EXPECT_EQ(classOf(kLandings), "(none)") << "a sub-category is named with its parent's label";
  EXPECT_EQ(table().size(), 1u);
}

TEST_F(CategoryMappingTest, WhenTwoCategoriesGiveTheSameLabelsTheSmallerIdKeepsThem) {
  // The handles are negative, so floors with -2000032 have the smaller id than walls with
  // -2000011.
  m_labels.replaced = {{kFloors, L"Shared"}, {kWalls, L"Shared"}};
  load(writeFile(u"Shared\t\tIfcCovering\t\t\n"));
  EXPECT_EQ(classOf(kFloors), "IfcCovering");
  EXPECT_EQ(classOf(kWalls), "(none)");
}

TEST_F(CategoryMappingTest, EveryByteOrderReadsTheSameTable) {
  // The lines end in a carriage return and a line feed, which must not disturb the columns either.
  const std::u16string text = u"Walls\t\tIfcWall\t\t\r\nStairs\t\tIfcStair\t\t\r\n";
  load(writeFile(text, Utf16::kBigEndianWithMark));
  // A copy is needed, because table() refers to the global table that the loop clears.
  const CategoryClassTable expected = table();
  ASSERT_EQ(classOf(kWalls), "IfcWall");
  // The last two forms carry no mark, so the byte order has to be found from the text.
  for (Utf16 form : {Utf16::kLittleEndianWithMark, Utf16::kBigEndian, Utf16::kLittleEndian}) {
    getCategoryClassTable().clear();
    EXPECT_EQ(load(writeFile(text, form)), "") << static_cast<int>(form);
    EXPECT_EQ(table(), expected) << static_cast<int>(form);
  }
}

TEST_F(CategoryMappingTest, AFileThatSetsNoCategoryIsReportedAndTheDefaultsAreLoaded) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The UTF-8 case fails on its labels: read as UTF-16, two ASCII letters merge into one
  // character, so "Walls" is not found.
  const Case cases[] = {
      {"empty", ""},
      {"comments only", utf16Bytes(u"# Walls\t\tIfcWall\t\t\n", Utf16::kBigEndianWithMark)},
      {"unknown labels", utf16Bytes(u"Spaceships\t\tIfcWall\t\t\n", Utf16::kLittleEndianWithMark)},
      {"UTF-8 text", "Walls\t\tIfcWall\t\t\n"},
  };
  for (const Case& c : cases) {
    const fs::path path = m_folder / (std::string(c.what) + ".txt");
    std::ofstream(path, std::ios::binary) << c.bytes;
    getCategoryClassTable().clear();
    EXPECT_EQ(
        load(VkString::fromUtf8(path.string())),
        "Category mapping file " + path.string() + " sets the class of no category. Loading defaults.\n")
        << c.what;
    EXPECT_EQ(table(), defaults()) << c.what;
  }
  getCategoryClassTable().clear();
  EXPECT_EQ(
      load(VkString::fromUtf8(m_folder.string())),
      "Category mapping file " + m_folder.string() + " sets the class of no category. Loading defaults.\n")
      << "a folder opens but reads nothing";
}

TEST_F(CategoryMappingTest, ALineCutAtTheLimitIsReportedAndTheLinesBeforeItStay) {
  std::u16string longLine = u"Floors\t\tIfcSlab\t\t";
  // Padding the notes column to 2048 characters makes the line one longer than the limit of 2047,
  // while its first columns would still map floors if it were read.
  longLine.resize(2048, u'x');
  const VkString file = writeFile(u"Walls\t\tIfcWall\t\t\n" + longLine + u"\nStairs\t\tIfcStair\t\t\n");
  EXPECT_EQ(load(file),
            "Category mapping file " + file.toUtf8() +
                ": line 2 is longer than 2047 characters; it and the lines after it are not read.\n");
  // One line was read before the cut, so the defaults are not loaded, and floors and stairs stay
  // without a class.
  EXPECT_EQ(classOf(kWalls), "IfcWall");
  EXPECT_EQ(classOf(kFloors), "(none)");
  EXPECT_EQ(classOf(kStairs), "(none)");
}

TEST_F(CategoryMappingTest, PredefinedTypesAreAddedOnEveryPathWithoutReplacingPresentKeys) {
  CategoryPredefinedTypes& types = getCategoryPredefinedTypes();
  const VkHvObjectId foundation = m_run.id(-2001300);
  // Set before the load, to show that a key already present keeps its value.
  types[CategoryKey(foundation, -1)] = "FOOTING";
  load(writeFile(u"Walls\t\tIfcWall\t\t\n"));
  // The rows of the categories the database holds: duct insulations and linings, flex ducts, foundations,
  // cable trays and conduits.
  EXPECT_EQ(types.size(), 6u);
  EXPECT_EQ(types.at(CategoryKey(foundation, -1)), VkAnsiString("FOOTING"));
  EXPECT_EQ(types.at(CategoryKey(m_run.id(-2008123), -1)), VkAnsiString("INSULATION"));
  EXPECT_EQ(types.at(CategoryKey(m_run.id(-2008020), -1)), VkAnsiString("FLEXIBLESEGMENT"));
  // Rows for categories that the database lacks must be skipped, not gathered under a null id.
  EXPECT_EQ(types.count(CategoryKey(VkHvObjectId(), -1)), 0u);
  types.clear();
  // An empty file name takes the path of the defaults, which has to add the same six rows.
  load(L"");
  EXPECT_EQ(types.size(), 6u);
}

TEST_F(CategoryMappingTest, ChildCategoriesAreTheDirectBuiltInSubCategories) {
  VkArray<std::int64_t> children;
  collectChildCategories(m_run.db(), kStairs, children);
  // The order is by ascending handle: landings with -2000124 come before runs with -2000123.
  EXPECT_EQ(children, (VkArray<std::int64_t>{kLandings, kRuns}));
  m_run.addSubCategory(kStairs, L"Spiral");
  children.clear();
  collectChildCategories(m_run.db(), kRuns, children);
  EXPECT_TRUE(children.isEmpty());
}

}  // namespace
