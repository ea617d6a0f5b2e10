// vkhost exports of samples/selection-filters.json: the elements that pass
// the filters, the exportability test and the category mapping, in the
// order the run exports them, without a mapping file and with files in each
// byte order.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/e2e_folder.h"
#include "e2e/ifc_checkers.h"
#include "src/selection/mapping_file_text.h"
#include "support/run_process.h"

using WQ_IFCEXPORT::testing::Utf16;
using WQ_IFCEXPORT::testing::utf16Bytes;

namespace {

struct Exported {
  std::vector<long long> spatial, nonSpatial;
  std::string printed;
};

// The element ids the per-element step printed between the two phase lines.
std::vector<long long> idsBetween(const std::string& text, const std::string& from, const std::string& to) {
  std::vector<long long> ids;
  const std::size_t begin = text.find(from), end = text.find(to);
  if (begin == std::string::npos || end == std::string::npos) return ids;
  const std::string marker = "\tHalvo ID ";
  for (std::size_t at = text.find(marker, begin); at != std::string::npos && at < end;
       at = text.find(marker, at + 1)) {
    ids.push_back(std::stoll(text.substr(at + marker.size())));
  }
  return ids;
}

class SelectionE2e : public ::testing::Test {
 protected:
  Exported exportWith(std::vector<std::string> options) {
    std::vector<std::string> args = {"export", samplePath("selection-filters.json")};
    for (const std::string& option : options) {
      args.push_back("--option");
      args.push_back(option);
    }
    args.push_back("--output");
    args.push_back(m_folder / "out");
    const ProcessResult result = runProgram("vkhost", args);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    expectCheckersFindNothing(m_folder / "out.ifc");
    return {idsBetween(result.out, "Exporting spatial elements...\n", "Exporting non spatial elements...\n"),
            idsBetween(result.out, "Exporting non spatial elements...\n", "Exporting cached railings...\n"),
            result.out};
  }
  Exported exportWithFile(const std::string& name, const std::string& bytes) {
    const std::string path = m_folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return exportWith({"CategoryMappingFile=" + path});
  }

  E2eFolder m_folder;
};

const std::vector<long long> kRooms = {120};
// Left out by the filters or the export setting whatever the mapping: 102 in
// the secondary design option, 104 demolished in the export phase, 112 not
// for export, 113 a model curve.
const std::vector<long long> kByDefaults = {101, 103, 106, 107, 108, 109, 110, 111, 114};

// Big-endian with its mark: generic models are not exported.
const std::u16string kNoGenericModels =
    u"# category\tsub-category\tIFC class\tIFC type\tnotes\n"
    u"Walls\t\tIfcWall\t\t\n"
    u"Floors\t\tIfcSlab\t\t\n"
    u"Furniture\t\tIfcFurniture\t\t\n"
    u"Rooms\t\tIfcSpace\t\t\n"
    u"Stairs\t\tIfcStair\t\t\n"
    u"Generic Models\t\tNot Exported\t\t\n";
// Stairs are not exported, and with them their built-in sub-category
// (landings, 110) and the model's own one (spiral stairs, 111).
const std::u16string kNoStairs =
    u"Walls\t\tIfcWall\t\t\r\n"
    u"Floors\t\tIfcSlab\t\t\r\n"
    u"Furniture\t\tIfcFurniture\t\t\r\n"
    u"Rooms\t\tIfcSpace\t\t\r\n"
    u"Generic Models\t\tIfcBuildingElementProxy\t\t\r\n"
    u"Stairs\t\tNot Exported\t\t\r\n";

TEST_F(SelectionE2e, WithoutAMappingFileTheBuiltInTableDecides) {
  const Exported run = exportWith({});
  EXPECT_EQ(run.spatial, kRooms);
  EXPECT_EQ(run.nonSpatial, kByDefaults);
  EXPECT_EQ(run.printed.find("category mapping file"), std::string::npos);
}

TEST_F(SelectionE2e, ABigEndianFileReplacesTheTable) {
  const Exported run =
      exportWithFile("big-endian.txt", utf16Bytes(kNoGenericModels, Utf16::kBigEndianWithMark));
  EXPECT_EQ(run.spatial, kRooms);
  EXPECT_EQ(run.nonSpatial, (std::vector<long long>{101, 103, 106, 107, 109, 110, 111, 114}));
}

TEST_F(SelectionE2e, ALittleEndianFileOverridesACategoryAndItsSubCategories) {
  const std::vector<long long> withoutStairs = {101, 103, 106, 107, 108, 114};
  const Exported marked =
      exportWithFile("little-endian.txt", utf16Bytes(kNoStairs, Utf16::kLittleEndianWithMark));
  EXPECT_EQ(marked.spatial, kRooms);
  EXPECT_EQ(marked.nonSpatial, withoutStairs);
  // Without its mark the byte order is told from the text.
  const Exported unmarked = exportWithFile("no-mark.txt", utf16Bytes(kNoStairs, Utf16::kLittleEndian));
  EXPECT_EQ(unmarked.nonSpatial, withoutStairs);
}

TEST_F(SelectionE2e, AMissingFileIsReportedAndTheRunGoesOnWithTheDefaults) {
  const std::string missing = m_folder / "missing mapping.txt";
  const Exported run = exportWith({"CategoryMappingFile=" + missing});
  EXPECT_NE(run.printed.find("Failed to open category mapping file " + missing + ". Loading defaults.\n"),
            std::string::npos)
      << run.printed;
  EXPECT_EQ(run.spatial, kRooms);
  EXPECT_EQ(run.nonSpatial, kByDefaults);
}

TEST_F(SelectionE2e, AFileThatSetsNoCategoryIsReportedAndTheRunGoesOnWithTheDefaults) {
  const Exported run =
      exportWithFile("comments.txt", utf16Bytes(u"# nothing but notes\n", Utf16::kBigEndianWithMark));
  EXPECT_NE(run.printed.find("sets the class of no category. Loading defaults.\n"), std::string::npos);
  EXPECT_EQ(run.nonSpatial, kByDefaults);
}

TEST_F(SelectionE2e, TheExportViewHidesACategoryAndItsSectionBoxCutsAnElementOff) {
  const Exported run = exportWith({"VisibleOnly=1", "FilterViewId=40"});
  EXPECT_EQ(run.spatial, kRooms);
  EXPECT_EQ(run.nonSpatial, (std::vector<long long>{101, 103, 106, 108, 109, 110, 111}));
}

}  // namespace
