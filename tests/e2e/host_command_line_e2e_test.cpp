// vkhost's command lines as a user types them: help, the version, the ways
// to give an option's value, and every kind of bad command line, option
// value, target and model file, each with its exit code, the stream its
// message goes to, and what it leaves beside the target.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "e2e/e2e_folder.h"
#include "e2e/ifc_checkers.h"
#include "support/run_process.h"

namespace {

namespace fs = std::filesystem;

// The stream that must carry the message. Choosing kErr also requires that standard output stays
// empty.
enum class Stream { kOut, kErr };

// One command line and what it must lead to. The message is a piece of the expected output, so a
// case can leave out parts that vary.
struct Case {
  std::vector<std::string> args;
  int exitCode;
  Stream stream;
  std::string message;
};

// The names in the folder, so that a refused export shows it wrote nothing.
std::vector<std::string> entries(const std::string& folder) {
  // A directory is listed in no fixed order, so the names are sorted to compare as plain lists.
  // Subfolders appear by name only; what is in them is not listed.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs one case and checks the exit code, that the message is on its own stream, and that it is
// absent from the other. The checks are not fatal, so a loop over cases goes on after a failure.
void expectCase(const Case& c) {
  std::string line = "vkhost";
  for (const std::string& a : c.args) line += " " + a;
  // Puts the command line into every failure reported below, since the cases of a table share the
  // same source lines.
  SCOPED_TRACE(line);
  const ProcessResult r = runProgram("vkhost", c.args);
  EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
  const std::string& expected = c.stream == Stream::kOut ? r.out : r.err;
  // The stream that must not hold the message; this catches output that is printed twice.
  const std::string& other = c.stream == Stream::kOut ? r.err : r.out;
  EXPECT_NE(expected.find(c.message), std::string::npos) << "out:\n" << r.out << "\nerr:\n" << r.err;
  EXPECT_EQ(other.find(c.message), std::string::npos) << "also on the other stream";
  // An error prints nothing on standard output: no export has begun.
  if (c.stream == Stream::kErr) {
    EXPECT_EQ(r.out, "");
  }
}

class HostCommandLine : public ::testing::Test {
 protected:
  // Members are set up in the order they are declared, so the folder has to stand before the
  // target, whose path is built from it.
  const E2eFolder folder;
  const std::string house = samplePath("house.json");
  // Given without an extension, so a successful export writes out.ifc.
  const std::string target = folder / "out";
};

TEST_F(HostCommandLine, HelpForEveryVerbAndTheVersionGoToStandardOutput) {
  // Several rows repeat a command line to look for different pieces of the same help text, each in
  // a run of its own.
  const Case cases[] = {
      {{"--help"}, 0, Stream::kOut, "Usage: vkhost [OPTIONS] VERB"},
      {{"--help"}, 0, Stream::kOut, "64 bad command line"},
      {{"export", "--help"}, 0, Stream::kOut, "Usage: vkhost export [OPTIONS] MODEL"},
      {{"export", "--help"}, 0, Stream::kOut, "-o,--output PATH"},
      {{"export", "--help"}, 0, Stream::kOut, "3 no database (the model file"},
      {{"options", "--help"}, 0, Stream::kOut, "Usage: vkhost options"},
      {{"run", "--help"}, 0, Stream::kOut, "Usage: vkhost run [OPTIONS] COMMAND"},
      {{"run", "--help"}, 0, Stream::kOut, "--load MODULE"},
      {{"summary", "--help"}, 0, Stream::kOut, "Usage: vkhost summary [OPTIONS] MODEL"},
  };
  for (const Case& c : cases) expectCase(c);

  // The version is tested apart from the table because its number may change: expectCase looks for
  // fixed text, and this needs a pattern.
  const ProcessResult version = runProgram("vkhost", {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // The pattern must cover the whole output, so "vkhost 1.2.3" with one line end passes, and a
  // missing number or a second line fails.
  EXPECT_TRUE(std::regex_match(version.out, std::regex("vkhost [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.out;
  EXPECT_EQ(version.err, "");
}

// -o PATH, --output=PATH and --output PATH name the same file; the host says
// which file it wrote and, on standard error, what it loaded.
TEST_F(HostCommandLine, TheOutputMayBeGivenInEachUsualForm) {
  // The last form joins the path to -o with nothing between them.
  const std::vector<std::string> forms[] = {
      {"-o", target}, {"--output=" + target}, {"--output", target}, {"-o" + target}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.front());
    // Also covers an option joined by an equals sign whose value has one of its own: the value is
    // FileVersion=9.
    std::vector<std::string> args = {"export", house, "--option=FileVersion=9"};
    args.insert(args.end(), form.begin(), form.end());
    const ProcessResult r = runProgram("vkhost", args);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // The message must be the last line. The line end in front of it means that other output came
    // before.
    EXPECT_TRUE(r.out.ends_with("\nvkhost export: wrote " + target + ".ifc\n")) << r.out;
    EXPECT_NE(r.err.find("vkhost export: loaded "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" elements of " + house + " in "), std::string::npos) << r.err;
    // This has to come before the checkers, which leave files of their own beside the export.
    EXPECT_EQ(entries(folder / ""), std::vector<std::string>{"out.ifc"});
    expectCheckersFindNothing(target + ".ifc");
    // The file and what the checkers wrote beside it.
    for (const auto& entry : fs::directory_iterator(folder / "")) fs::remove(entry.path());
  }
}

TEST_F(HostCommandLine, BadCommandLinesAndOptionValuesExitWith64BeforeAnyExport) {
  // Enumerations are checked by membership and not by range: FileVersion=8 lies between the listed
  // 4 and 9 and is still refused. In a list the message names just the bad entry, so "12;x"
  // complains about "x". Where a list of values is expected, the rows look for different pieces of
  // it.
  const Case cases[] = {
      {{}, 64, Stream::kErr, "vkhost: which verb? (vkhost --help lists the verbs)"},
      {{"frobnicate"}, 64, Stream::kErr, "vkhost: unknown verb frobnicate"},
      {{"export"}, 64, Stream::kErr, "vkhost export: MODEL is required (vkhost export --help)"},
      {{"export", house, "--frob", "-o", target}, 64, Stream::kErr, "not expected: --frob"},
      {{"export", house, house}, 64, Stream::kErr, "not expected: " + house},
      {{"export", house, "--output"}, 64, Stream::kErr, "--output: 1 required PATH missing"},
      {{"options", "extra"},
       64,
       Stream::kErr,
       "vkhost options: The following argument was not expected: extra"},
      {{"run", "--load"}, 64, Stream::kErr, "--load: 1 required MODULE missing"},
      {{"run"}, 64, Stream::kErr, "vkhost run: COMMAND is required"},
      {{"summary"}, 64, Stream::kErr, "vkhost summary: MODEL is required"},
      {{"run", "--load", "WQ_IfcExport", "NoSuchCommand"},
       64,
       Stream::kErr,
       "vkhost run: no command named NoSuchCommand is registered (registered: IfcExport)"},
      {{"export", house, "--option", "Colour=red", "-o", target},
       64,
       Stream::kErr,
       "option Colour: no such option"},
      {{"export", house, "--option", "VisibleOnly=maybe", "-o", target},
       64,
       Stream::kErr,
       "option VisibleOnly: \"maybe\" is not a flag"},
      {{"export", house, "--option", "ElementsToExport=12;x", "-o", target},
       64,
       Stream::kErr,
       "option ElementsToExport: \"x\" is not an element handle"},
      {{"export", house, "--option", "Database=1", "-o", target},
       64,
       Stream::kErr,
       "option Database: is the model file"},
      {{"export", house, "--option", "FileVersion", "-o", target},
       64,
       Stream::kErr,
       "--option needs Key=Value"},
      // Values outside an enumeration are refused with the values it has.
      {{"export", house, "--option", "FileVersion=8", "-o", target},
       64,
       Stream::kErr,
       "option FileVersion: \"8\" is not one of its values:\n  3   IFC2X3 Coordination View\n  4   IFC2X3 "
       "Coordination View 2.0\n"},
      {{"export", house, "--option", "FileVersion=300", "-o", target},
       64,
       Stream::kErr,
       "  9   IFC4 Reference View\n  10  IFC4 Design Transfer View\n  11  IFC4X3 Reference View"},
      {{"export", house, "--option", "FileType=0", "-o", target}, 64, Stream::kErr, "  4   .h5"},
      {{"export", house, "--option", "FileType=5", "-o", target}, 64, Stream::kErr, "option FileType: \"5\""},
      {{"export", house, "--option", "FileType=6", "-o", target}, 64, Stream::kErr, "option FileType: \"6\""},
      {{"export", house, "--option", "LevelOfDetail=-3", "-o", target},
       64,
       Stream::kErr,
       "option LevelOfDetail: \"-3\" is not one of its values:\n  0   extra low\n"},
      {{"export", house, "--option", "LevelOfDetail=4", "-o", target}, 64, Stream::kErr, "  5   custom"},
      {{"export", house, "--option", "SpaceBound=9", "-o", target},
       64,
       Stream::kErr,
       "option SpaceBound: \"9\""},
      {{"export", house, "--option", "FacilityType=-5", "-o", target},
       64,
       Stream::kErr,
       "option FacilityType: \"-5\" is not one of its values:\n  2   building\n"},
      {{"export", house, "--option", "ProjOrigin=0", "-o", target},
       64,
       Stream::kErr,
       "  6   internal coordinates"},
      {{"export", house, "--option", "PaPurpose=7", "-o", target}, 64, Stream::kErr, "  6   user defined"},
      {{"export", house, "--option", "FhExchange=x", "-o", target},
       64,
       Stream::kErr,
       "option FhExchange: \"x\""},
  };
  for (const Case& c : cases) {
    expectCase(c);
    // Checked after each case and not once at the end, so the trace of failures points to the
    // command line that left something behind.
    EXPECT_EQ(entries(folder / ""), std::vector<std::string>{});
  }
}

// A target that cannot be right is refused before the model is read, with
// the export's "not written"; the model file is never written over.
TEST_F(HostCommandLine, TargetsThatCannotBeRightAreRefusedWithNothingWritten) {
  // A copy of the JSON model under an .ifc name. An export without a target, or with one that
  // turns into m.ifc, then lands on the model itself.
  const std::string modelAsIfc = folder / "m.ifc";
  fs::copy_file(house, modelAsIfc);
  // A folder that already has the name the target "taken" gets once .ifc is added.
  fs::create_directories(folder / "taken.ifc");
  { std::ofstream(folder / "plain.txt") << "a file\n"; }
  // Taken after the setup, so the comparison below allows the files made here and nothing more.
  const auto before = entries(folder / "");
  // The check works on the final name, after the extension is set: m.json becomes m.ifc and meets
  // the model, and .hidden shrinks to .ifc with no name left. In the expected texts the slash
  // binds before the plus, so each path is built first and the words are added to it.
  const Case cases[] = {
      {{"export", house, "-o", folder / "no-such-folder/house"},
       2,
       Stream::kErr,
       "vkhost export: the folder " + folder / "no-such-folder" + " does not exist (target " +
           folder / "no-such-folder/house.ifc)"},
      {{"export", house, "-o", folder / ""},
       2,
       Stream::kErr,
       "is a folder, not a file name: add the file's name"},
      {{"export", house, "-o", folder / "."}, 2, Stream::kErr, "is a folder, not a file name"},
      {{"export", house, "-o", folder / ".hidden"},
       2,
       Stream::kErr,
       "target " + folder / ".hidden" + " has no name before its extension: the file would be " +
           folder / ".ifc"},
      {{"export", house, "-o", folder / "taken"},
       2,
       Stream::kErr,
       "target " + folder / "taken.ifc is a folder"},
      {{"export", house, "-o", folder / "plain.txt/house"}, 2, Stream::kErr, "plain.txt is not a folder"},
      // Without --output the file goes beside the model: here, over it.
      {{"export", modelAsIfc}, 2, Stream::kErr, "target " + modelAsIfc + " is the model file being read"},
      {{"export", modelAsIfc, "-o", folder / "m.json"}, 2, Stream::kErr, "is the model file being read"},
      {{"export", modelAsIfc, "--option", "IfcFilePath=" + modelAsIfc}, 2, Stream::kErr, "is the model file"},
  };
  for (const Case& c : cases) {
    expectCase(c);
    EXPECT_EQ(entries(folder / ""), before);
  }
  // The list of names would not show changed contents, so the bytes are compared with the
  // original. Comparing inside EXPECT_TRUE keeps a failure from printing two whole model files.
  EXPECT_TRUE(readFile(modelAsIfc) == readFile(house)) << "the model file was written over";
}

// A model file that cannot be read, or none where a command needs one, is
// "no database" whichever verb reads it, with the reason on standard error
// and no raw parser text.
TEST_F(HostCommandLine, ModelFilesThatCannotBeReadAreNoDatabase) {
  const std::string missing = folder / "missing.json";
  const std::string ifc = folder / "house.ifc";
  // Makes a real IFC file to offer as a model. The assertion is fatal because the cases that read
  // this file mean nothing without it.
  ASSERT_EQ(runProgram("vkhost", {"export", house, "-o", folder / "house"}).exitCode, 0);
  const std::string refused = folder / "refused.json";
  {
    // Valid JSON with the format's header, but elements is a number, so reading fails at that key
    // and not at the parser. The temporary stream closes at the end of the statement, which puts
    // the text on disk before vkhost reads it.
    std::ofstream(refused)
        << R"({"format": "wq-bim-model", "version": 1, "units": {"length": "m"}, "elements": 3})";
  }
  const std::string empty = folder / "empty.json";
  // Its text begins with a byte order mark and blanks, so the reader has to get past them before
  // it can say that no JSON object follows.
  const std::string text = folder / "notes.txt";
  { std::ofstream(empty) << ""; }
  { std::ofstream(text) << "\xEF\xBB\xBF  notes, not a model\n"; }
  // Taken once all the input files exist, the exported house.ifc among them.
  const auto before = entries(folder / "");
  const std::string notAModel = " is an IFC file (STEP), not a model file";
  // Most rows pair export with summary on the same file, to show that the reason is the same and
  // only the verb in front changes. The exit code is 3 throughout, also for a command that needs a
  // model and was given none.
  const Case cases[] = {
      {{"export", missing, "-o", target},
       3,
       Stream::kErr,
       "vkhost export: Cannot open the model file " + missing},
      {{"summary", missing}, 3, Stream::kErr, "vkhost summary: Cannot open the model file " + missing},
      // The target made from its name would be in a missing folder too: the model comes first.
      {{"export", folder / "no-such-folder/m.json"}, 3, Stream::kErr, "Cannot open the model file"},
      {{"run", "--model", missing, "IfcExport"}, 3, Stream::kErr, "vkhost run: Cannot open the model file"},
      // Without a model the export command is not started: it asks nothing.
      {{"run", "--load", "WQ_IfcExport", "IfcExport"},
       3,
       Stream::kErr,
       "vkhost run: no model is loaded: IfcExport works on a model's database (--model FILE)"},
      {{"export", ifc, "-o", target}, 3, Stream::kErr, "vkhost export: " + ifc + notAModel},
      {{"summary", ifc}, 3, Stream::kErr, "vkhost summary: " + ifc + notAModel},
      {{"summary", empty},
       3,
       Stream::kErr,
       "vkhost summary: " + empty + " is an empty file, not a model file"},
      {{"summary", text},
       3,
       Stream::kErr,
       "vkhost summary: " + text + " is a file that does not begin with a JSON object, not a model file"},
      {{"export", refused, "-o", target}, 3, Stream::kErr, "vkhost export: " + refused + ": elements"},
      {{"summary", refused}, 3, Stream::kErr, "vkhost summary: " + refused + ": elements"},
  };
  for (const Case& c : cases) {
    expectCase(c);
    // A refused model must leave no target and no partial file behind.
    EXPECT_EQ(entries(folder / ""), before);
  }
}

TEST_F(HostCommandLine, AModuleThatCannotBeLoadedFails) {
  // The command line itself is well formed, so the exit code is 1 and not 64. The module is looked
  // for before the command, as the message names the module and not X. The expected text stops
  // before the list of folders, which depends on where the program is installed.
  expectCase({{"run", "--load", "NoSuchModule", "X"},
              1,
              Stream::kErr,
              "vkhost run: Module NoSuchModule not found (looked for libNoSuchModule.so in: "});
}

}  // namespace
