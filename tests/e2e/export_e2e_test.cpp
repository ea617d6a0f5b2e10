// vkhost exports of the sample house: every version in every format, the
// interactive command against the export verb, and the option list.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "e2e/e2e_folder.h"
#include "e2e/export_moment.h"
#include "e2e/house_exports.h"
#include "e2e/ifc_checkers.h"
#include "support/run_process.h"

namespace {

// Runs vkhost as a separate program and judges it by its exit code, its printed text and the files
// it leaves. Each entry of kVersions becomes one parameterised test, which walks through kFormats;
// the STEP run comes from houseExport, while the other formats are exported into the test's own
// scratch folder. expectInOrder checks the progress output of both the export verb and the
// interactive command. The command's file is then compared with houseExport's file for FileVersion
// 9, after withoutMomentOfExport has removed what differs from run to run.
struct Version {
  const char* fileVersion;
  const char* schema;
  const char* view;
};

// The strings are matched literally against the printed summary and the STEP header. FileVersions
// 9 and 10 share the schema IFC4, so only the view tells their files apart.
constexpr Version kVersions[] = {
    {"4", "IFC2X3", "ViewDefinition [CoordinationView_V2.0]"},
    {"9", "IFC4", "ViewDefinition [ReferenceView_V1.2]"},
    {"10", "IFC4", "ViewDefinition [DesignTransferView_V1.0]"},
    {"11", "IFC4X3_ADD2", "ViewDefinition [ReferenceView]"},
};

// The extension serves twice: it is appended to the target to find the written file, and ".ifc"
// selects the STEP branch of the test.
struct Format {
  const char* fileType;
  const char* extension;
  std::string magic;  // how the written file begins
};

// The hex escape in the last entry ends at the H, which is no hex digit; a letter from A to F
// there would be read as part of the escape.
const Format kFormats[] = {
    {"1", ".ifc", "ISO-10303-21;"},
    {"2", ".ifcxml", "<?xml"},
    {"3", ".ifczip", "PK"},
    {"4", ".h5", "\x89HDF"},
};

// The progress lines of a run, in the order the phases print them.
const char* const kPhaseLines[] = {
    "\nMain export options:\n\tTarget schema: ",
    "Filling application information...\n",
    "Creating global origin and directions...\n",
    "Filling project information...\n",
    "Creating building and building storeys...\n",
    "Exporting spatial elements...\n",
    "Exporting non spatial elements...\n",
    "Exporting cached railings...\n",
    "Exporting trusses...\n",
    "Exporting beam systems...\n",
    "Exporting area schemes...\n",
    "Exporting zones...\n",
    "Exporting grids...\n",
    "Exporting connectors...\n",
    "Creating final relations and associations in model...\n",
    "Calculating inverse attributes.\n",
    "Validating and clearing model.\n",
    "Export time:         ",
    "IFC file write time: ",
};

// A failed ASSERT returns from this function only, so the calling test goes on with its remaining
// checks.
void expectInOrder(const std::string& text, const std::string& what) {
  std::size_t at = 0;
  for (const char* line : kPhaseLines) {
    const std::size_t found = text.find(line, at);
    ASSERT_NE(found, std::string::npos) << what << ": missing or out of order: " << line << "\n" << text;
    // The next search starts behind the start of this match, so a line printed too early does not
    // count: after a match at 40 it begins at 41. Other output between the phases is allowed.
    at = found + 1;
  }
}

// One version per test, in every format: the versions run in parallel.
class HouseInEveryFormat : public ::testing::TestWithParam<Version> {};

TEST_P(HouseInEveryFormat, ExportsWithItsPhasesAndHeader) {
  const E2eFolder folder;
  const Version& v = GetParam();
  for (const Format& f : kFormats) {
    const std::string what = std::string("FileVersion ") + v.fileVersion + " FileType " + f.fileType;
    // The STEP file is the default one, which the other end-to-end tests read too.
    const bool step = std::string(f.extension) == ".ifc";
    // The target has no extension; vkhost adds it according to the FileType, so the formats of one
    // version can share a base name such as "house-10".
    const std::string target =
        step ? houseExport(v.fileVersion).target : folder / ("house-" + std::string(v.fileVersion));
    const ProcessResult r =
        step ? houseExport(v.fileVersion).result
             : runProgram("vkhost", {"export", samplePath("house.json"), "--option",
                                     std::string("FileVersion=") + v.fileVersion, "--option",
                                     std::string("FileType=") + f.fileType, "--output", target});
    // A failed export ends the test here, and the formats after it are not tried.
    ASSERT_EQ(r.exitCode, 0) << what << "\n" << r.out << r.err;
    // The option summary of the default options and the sample's last phase.
    EXPECT_NE(r.out.find(std::string("\tTarget schema: ") + v.schema +
                         "\n\tLevel of detail: Medium\n\tPhase to export: New Construction [41]\n\tNot "
                         "exporting bounding box representations.\n\tNot exporting annotations.\n\n"),
              std::string::npos)
        << what << "\n"
        << r.out;
    expectInOrder(r.out, what);
    EXPECT_NE(r.out.find("vkhost export: wrote " + target + f.extension + "\n"), std::string::npos) << what;
    const std::string written = readFile(target + f.extension);
    // A missing or empty file reads as an empty string, for which substr(0, n) is valid, so the
    // comparison fails instead of throwing.
    EXPECT_EQ(written.substr(0, f.magic.size()), f.magic) << what;
    if (step) {
      EXPECT_NE(written.find(std::string("FILE_DESCRIPTION(('") + v.view + "'),'2;1');"), std::string::npos)
          << what;
      EXPECT_NE(written.find(std::string("FILE_SCHEMA(('") + v.schema + "'));"), std::string::npos) << what;
      // The match stops before the time stamp, which differs with each export.
      EXPECT_NE(written.find("FILE_NAME('WQ Sample House',"), std::string::npos) << what;
      expectHouseCheckersFindNothing(v.fileVersion);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FileVersions, HouseInEveryFormat, ::testing::ValuesIn(kVersions),
                         [](const ::testing::TestParamInfo<Version>& info) {
                           // Names such as FileVersion10 replace the default index. They must be
                           // unique and hold only letters, digits and underscores.
                           return std::string("FileVersion") + info.param.fileVersion;
                         });

TEST(ExportE2e, TheCommandWritesWhatTheExportVerbWrites) {
  const E2eFolder folder;
  const std::string byCommand = folder / "by-command.ifc";
  // The last argument holds the answers to the prompts, one per line, beginning with the file
  // name. Here the name carries its extension, unlike the target given to the export verb.
  const ProcessResult command = runProgram(
      "vkhost", {"run", "--load", "WQ_IfcExport", "--model", samplePath("house.json"), "IfcExport"},
      byCommand + "\n1\nn\n");
  ASSERT_EQ(command.exitCode, 0) << command.out << command.err;
  EXPECT_NE(command.out.find("Choose IFC version:"), std::string::npos);
  expectInOrder(command.out, "command");

  // The answers above must lead to the same settings as FileVersion 9; the 1 among them is not a
  // FileVersion value.
  const HouseExport& verb = houseExport("9");
  ASSERT_EQ(verb.result.exitCode, 0);
  const std::string commandFile = readFile(byCommand);
  // Two unreadable files would both be empty and compare as equal.
  ASSERT_FALSE(commandFile.empty());
  // The empty second text shows that the time stamp was really cut out and the name before it
  // kept.
  EXPECT_NE(withoutMomentOfExport(commandFile).find("FILE_NAME('WQ Sample House','',"), std::string::npos);
  EXPECT_EQ(withoutMomentOfExport(commandFile), withoutMomentOfExport(readFile(verb.path)));
  // The same file but for its moment: what the checkers find in one they find in the other.
  expectHouseCheckersFindNothing("9");
}

// An empty first answer ends the dialogue before the version prompt, and the run reports exit code
// 2 rather than 0.
TEST(ExportE2e, TheCommandWithoutAFileNameAsksNothingMore) {
  const ProcessResult r = runProgram(
      "vkhost", {"run", "--load", "WQ_IfcExport", "--model", samplePath("house.json"), "IfcExport"}, "\n");
  EXPECT_NE(r.out.find("Enter file name:"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Choose IFC version:"), std::string::npos) << r.out;
  EXPECT_EQ(r.exitCode, 2) << "nothing was written";
}

TEST(ExportE2e, OptionsListsEveryOptionWithKindAndDefault) {
  const ProcessResult r = runProgram("vkhost", {"options"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The count pins the length of the whole list, so adding or dropping an option means changing
  // this number too.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 109);
  for (const char* line :
       {"Database\tdatabase\t(none)\n", "FileVersion\tenumeration\t4\n", "FhAuthName\ttext\t\"User\"\n",
        "FilterViewId\thandle\t18446744073709551615\n", "IgnoreIfcPg\tflag\ttrue\n",
        "CLOD_NormalTolerance\tdouble\t360\n", "ExcludeList\ttext array\t[]\n"}) {
    // Each expected text includes the tabs and the closing newline, so a default that merely
    // begins alike, such as 40 for 4, does not match.
    EXPECT_NE(r.out.find(line), std::string::npos) << line;
  }
}

}  // namespace
