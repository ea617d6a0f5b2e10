// The user-defined property-set file: the sets and properties it registers,
// and the lines it skips.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "dai/vk_dai_entity.h"
#include "hv/vk_hv_database.h"
#include "properties/property_registries.h"
#include "properties/property_set_description.h"
#include "run/export_state.h"
#include "src/properties/properties_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Writes small property-set files, runs the property setup on them and compares what was
// registered with the expected sets. UserFile keeps the file on disk, PropertiesRun reads it
// during construction, and readSets() copies the global descriptions into ReadSet values that can
// be compared and printed. The file has to exist before the run is constructed, and the registry
// is read while the run is still alive. This helper returns a std::string, so the characters are
// copied before the temporary VkAnsiString is gone.
std::string text(const VkString& s) {
  return VkAnsiString(s).c_str();
}

// A file of the given content in the test's temporary folder.
class UserFile {
 public:
  // The object's own address is part of the file name, so two files alive at once in one process
  // never share a path.
  explicit UserFile(const std::string& content)
      : m_path(std::filesystem::temp_directory_path() /
               ("user_psets_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".txt")) {
    // Binary mode keeps \n and \r\n exactly as the cases spell them. The unnamed stream closes at
    // the end of the statement, so the content is on disk before a run opens it.
    std::ofstream(m_path, std::ios::binary) << content;
  }
  ~UserFile() { std::filesystem::remove(m_path); }
  // A copy would hold the same path, and the first of the two to be destroyed would delete the
  // file under the other.
  UserFile(const UserFile&) = delete;
  UserFile& operator=(const UserFile&) = delete;
  std::string path() const { return m_path.string(); }

 private:
  std::filesystem::path m_path;
};

struct ReadSet {
  std::string name;
  std::vector<std::string> entities;
  // Property name, value type, parameter name.
  std::vector<std::tuple<std::string, PropertyValueType, std::string>> entries;
  // Compares entities and entries by position, so both sides need the same order.
  bool operator==(const ReadSet&) const = default;
};

// GoogleTest finds this operator through the namespace of ReadSet and uses it to print sets that
// differ.
std::ostream& operator<<(std::ostream& out, const ReadSet& set) {
  out << set.name << " [";
  for (const auto& entity : set.entities) out << entity << " ";
  out << "] {";
  for (const auto& [name, type, parameter] : set.entries)
    out << name << ":" << type << ":" << parameter << " ";
  return out << "}";
}

// The sets of the one group the file registered, entities by name in order.
std::vector<ReadSet> readSets() {
  // A file without a single valid set must still register its one group, which is then empty.
  // ASSERT_EQ cannot be used in a function that returns a value, hence the separate check before
  // indexing.
  EXPECT_EQ(getPropertySetDescriptions().size(), 1u);
  std::vector<ReadSet> sets;
  if (getPropertySetDescriptions().isEmpty()) return sets;
  for (const PropertySetDescription& description : getPropertySetDescriptions()[0]) {
    ReadSet set{text(description.getName()), {}, {}};
    for (const VkDAI::Entity* entity : description.getEntityDefinitions())
      set.entities.push_back(entity->name().c_str());
    // Makes the result independent of the order in the file: IfcWall,IfcSlab is expected as
    // IfcSlab, IfcWall.
    std::sort(set.entities.begin(), set.entities.end());
    // Entries keep their registered order, and only the first source of each is read, so every
    // entry needs at least one.
    for (const PropertySetEntry& entry : description.getEntries())
      set.entries.emplace_back(text(entry.getName()), entry.getValueType(),
                               text(entry.getSources()[0].getParameterName()));
    sets.push_back(set);
  }
  return sets;
}

// The locals are destroyed in reverse order, so the run ends before its file is removed.
std::vector<ReadSet> setsOfFile(const std::string& content) {
  const UserFile file(content);
  PropertiesRun run({.fileVersion = 4, .userDefinedFile = file.path()});
  return readSets();
}

// An unknown keyword gives 48, the same as Label. Keywords are not trimmed: "Length" gives 50, but
// "Length " falls back to 48. Without a third column, or with a blank one, the property name
// doubles as the parameter name. A hash starts a comment only in the first column.
TEST(UserPropertySets, ReadsSetsWithTheirEntitiesAndProperties) {
  const struct {
    const char* what;
    std::string content;
    std::vector<ReadSet> sets;
  } cases[] = {
      {"minimal",
       "PropertySet:\tMy\tI\tIfcWall\nWidth\tLength\n",
       {{"My", {"IfcWall"}, {{"Width", 50, "Width"}}}}},
      {"indented header in any case, own parameter, unknown keyword",
       "  propertyset: extra\tMy\tT\tIfcWall,IfcSlab\r\nA\tBoolean\tParamA\r\nB\tNoSuchType\r\n",
       {{"My", {"IfcSlab", "IfcWall"}, {{"A", 6, "ParamA"}, {"B", 48, "B"}}}}},
      {"keyword with a blank before the second TAB",
       "PropertySet:\tMy\tI\tIfcWall\nA\tLength \tP\n",
       {{"My", {"IfcWall"}, {{"A", 48, "P"}}}}},
      {"unknown name before the last is skipped",
       "PropertySet:\tMy\tI\tIfcNoSuch,IfcWall\nA\tText\n",
       {{"My", {"IfcWall"}, {{"A", 109, "A"}}}}},
      {"two sets, comments and lines without TAB",
       "# "
       "comment\tLine\nPropertySet:\tOne\tI\tIfcDoor\nnotab\nA\tLabel\nPropertySet:\tTwo\tT\tIfcWindow\n#"
       "B\tLabel\n"
       "C\tCount\n",
       {{"One", {"IfcDoor"}, {{"A", 48, "A"}}}, {"Two", {"IfcWindow"}, {{"C", 12, "C"}}}}},
      {"an indented hash is a property",
       "PropertySet:\tMy\tI\tIfcWall\n  #A\tReal\n",
       {{"My", {"IfcWall"}, {{"#A", 91, "#A"}}}}},
      {"trailing TAB names no parameter",
       "PropertySet:\tMy\tI\tIfcWall\nA\tArea\t \n",
       {{"My", {"IfcWall"}, {{"A", 5, "A"}}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(setsOfFile(c.content), c.sets) << c.what;
}

// Properties after a rejected header have no set to go to and are dropped. An unknown entity name
// rejects the header only when it comes last; before a known one it is merely skipped, as the test
// above shows.
TEST(UserPropertySets, SkipsMalformedHeadersWithTheirProperties) {
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"lower-case flag", "PropertySet:\tMy\ti\tIfcWall\nA\tLabel\n"},
      {"word flag", "PropertySet:\tMy\tType\tIfcWall\nA\tLabel\n"},
      {"two TABs only", "PropertySet:\tMy\tI\nA\tLabel\n"},
      {"unknown last name", "PropertySet:\tMy\tI\tIfcWall,IfcNoSuch\nA\tLabel\n"},
      {"blank after the comma", "PropertySet:\tMy\tI\tIfcWall, IfcSlab\nA\tLabel\n"},
      {"properties before any header", "A\tLabel\nB\tText\n"},
      {"empty file", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(setsOfFile(c.content), std::vector<ReadSet>{}) << c.what;

  // A bad header also ends the set before it.
  EXPECT_EQ(setsOfFile("PropertySet:\tOne\tI\tIfcWall\nA\tLabel\nPropertySet:\tBad\tX\tIfcWall\nB\tLabel\n"),
            (std::vector<ReadSet>{{"One", {"IfcWall"}, {{"A", 48, "A"}}}}));
}

// The long line has a TAB and a valid keyword, so only its length can rule it out. B after it is
// well formed but missing from the result, which shows that reading stops there instead of
// skipping one line.
TEST(UserPropertySets, StopsAtAnOverlongLineKeepingWhatWasRead) {
  const std::string content =
      "PropertySet:\tMy\tI\tIfcWall\nA\tLabel\n" + std::string(3000, 'x') + "\tLabel\nB\tLabel\n";
  EXPECT_EQ(setsOfFile(content), (std::vector<ReadSet>{{"My", {"IfcWall"}, {{"A", 48, "A"}}}}));
}

TEST(UserPropertySets, UserPropertiesGetTheBuiltInParameterOverrides) {
  const UserFile file("PropertySet:\tMy\tI\tIfcWall\nFireRating\tLabel\tRating\n");
  PropertiesRun run({.fileVersion = 4, .userDefinedFile = file.path()});
  // The reference points into the registered descriptions, so the run has to stay alive for the
  // checks below.
  const PropertySource& source =
      getPropertySetDescriptions().at(0).at(0).getEntries().at(0).getSources().at(0);
  EXPECT_EQ(text(source.getParameterName()), "Rating");
  // The file names only Rating, so this id must come from the overrides, and it is added beside
  // the parameter name without replacing it.
  EXPECT_EQ(source.getBuiltInParameter(), getDatabase()->getObjectId(-1001206, false));
}

// Unlike an empty file, which leaves one empty group, a file that cannot be opened adds no group
// at all.
TEST(UserPropertySets, AMissingFileIsReportedAndRegistersNothing) {
  PropertiesRun run({.fileVersion = 4, .userDefinedFile = "/nonexistent/folder/psets.txt"});
  EXPECT_TRUE(getPropertySetDescriptions().isEmpty());
  EXPECT_NE(
      run.printed().find(L"Failed to open user-defined property sets file /nonexistent/folder/psets.txt.\n"),
      std::wstring::npos);
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
