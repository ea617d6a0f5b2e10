/*
 * Exercises the exporter through its two entry points, exportAndWriteFile and exportToStream, and
 * checks result codes, written files, the STEP header and the printed messages. The fixture gives
 * every test a temporary folder, an empty database and an exporter whose options point to both.
 * Output with timings is compared after its digits are replaced by '#'. An export keeps its model
 * and database in state shared by the process, so tests also check that this state is empty again
 * after a run, which the next run relies on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "dai/vk_dai_model.h"
#include "e2e/export_moment.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_model_reader.h"
#include "kernel/vk_rx_object_impl.h"
#include "message_capture.h"
#include "module/vk_ifc_export_impl.h"
#include "run/export_state.h"

using namespace WQ_IFCEXPORT;
namespace fs = std::filesystem;

namespace {

// An object of the element table that does not answer as an element.
class NotAnElement : public VkHvElement {
 public:
  // Refusing only the element class makes the cast to VkHvElement fail while other queries still
  // work. No class descriptor of its own is declared, which is why the expected error names
  // VkHvElement on both sides.
  VkRxObject* queryX(const VkRxClass* cls) const override {
    return cls == VkHvElement::desc() ? nullptr : VkHvElement::queryX(cls);
  }
};

// SetUp is public so that a test can call it again in a loop, and options() and the members are
// public for the set-up functions in the case table.
class ExporterTest : public ::testing::Test {
 public:
  void SetUp() override {
    // Process ID and test name together keep parallel processes and different tests apart.
    m_folder = fs::temp_directory_path() / ("wq-exporter-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run or the previous case of a loop left behind.
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    m_database = VkHvDatabase::createObject();
    m_exporter = VkRxObjectImpl<VkIfcExportImpl>::createObject();
    options().m_Database = m_database;
    options().m_IfcFilePath = VkString::fromUtf8((m_folder / "model.ifc").string());
  }
  void TearDown() override { fs::remove_all(m_folder); }

  IfcProperties& options() { return m_exporter->options(); }
  std::vector<std::string> writtenFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(m_folder)) {
      if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), m_folder).string());
    }
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // What the export printed, with every run of digits as '#' (timings and time stamps vary).
  static std::string printedShape() { return withDigitsAsHash(VkString(MessageCapture::text()).toUtf8()); }
  // A whole run of digits becomes one '#': both "0.5 sec" and "12.25 sec" turn into "#.# sec". The
  // price is that numbers can't be told apart, so FileVersion 2 and FileVersion 12 give the same
  // text.
  static std::string withDigitsAsHash(const std::string& text) {
    std::string shape;
    for (char c : text) {
      if (!std::isdigit(static_cast<unsigned char>(c))) {
        shape += c;
      } else if (shape.empty() || shape.back() != '#') {
        shape += '#';
      }
    }
    return shape;
  }
  static constexpr const char* kExportTime = "Export time:         #.# sec\n";
  static constexpr const char* kUnsupportedVersion =
      "\nWQ_IfcExport Error: FileVersion # makes no file; the versions are # to # (IFC#X#), # and # (IFC#) and # "
      "(IFC#X#)\n";

  fs::path m_folder;
  VkSmartPtr<VkHvDatabase> m_database;
  VkSmartPtr<VkIfcExportImpl> m_exporter;
};

TEST_F(ExporterTest, ASuccessfulExportWritesTheFileUnderTheNameOfPathAndType) {
  const MessageCapture capture;
  EXPECT_EQ(m_exporter->exportAndWriteFile(false), VkIfcExport::kSuccess);
  EXPECT_EQ(writtenFiles(), std::vector<std::string>{"model.ifc"});
  // No file version is set here, so the IFC2X3 schema in the file is what the default options
  // give.
  const std::string step = slurp(m_folder / "model.ifc");
  EXPECT_NE(step.find("FILE_DESCRIPTION(('ViewDefinition [CoordinationView_V2.0]'),'2;1');"),
            std::string::npos);
  EXPECT_NE(step.find("FILE_SCHEMA(('IFC2X3'));"), std::string::npos);
  const std::string printed = printedShape();
  EXPECT_NE(printed.find("\nMain export options:\n\tTarget schema: IFC#X#\n"), std::string::npos);
  // The write time comes last because the file is written after the export itself has been timed.
  EXPECT_TRUE(printed.ends_with(std::string(kExportTime) + "IFC file write time: #.# sec\n")) << printed;
}

TEST_F(ExporterTest, ResultCodesOfRunsThatWriteNothing) {
  struct Case {
    const char* what;
    std::function<void(ExporterTest&)> setUp;
    std::uint32_t result;
    std::string printedEnd;  // how what is printed ends (digits as '#')
    bool printsOnlyThat;
  };
  // The table follows how far a run gets. Without a database, or with an unsupported version, it
  // ends before the options summary, so little more than the time line is printed. A missing file
  // name is reported only after the export has been timed. Version 8 lies between the supported 7
  // and 9, and 12 is one above the highest, 11.
  const Case cases[] = {
      {"no database", [](ExporterTest& t) { t.options().m_Database = nullptr; }, VkIfcExport::kNoDatabase,
       kExportTime, true},
      {"FileVersion 8", [](ExporterTest& t) { t.options().m_FileVersion = 8; }, VkIfcExport::kFail,
       std::string(kUnsupportedVersion) + kExportTime, true},
      {"FileVersion 2", [](ExporterTest& t) { t.options().m_FileVersion = 2; }, VkIfcExport::kFail,
       std::string(kUnsupportedVersion) + kExportTime, true},
      {"FileVersion 12", [](ExporterTest& t) { t.options().m_FileVersion = 12; }, VkIfcExport::kFail,
       std::string(kUnsupportedVersion) + kExportTime, true},
      {"an element list naming an object that is not an element",
       [](ExporterTest& t) {
         t.m_database->addElement(77, VkRxObjectImpl<NotAnElement>::createObject().get());
         t.options().m_ElementsToExport = VkArray<std::uint64_t>{77};
       },
       VkIfcExport::kFail, "\nWQ_IfcExport Error: Object of class VkHvElement can't be cast to VkHvElement\n",
       false},
      {"a folder that does not exist",
       [](ExporterTest& t) {
         // The missing parent folder must not be created by the export; the file can't be opened
         // and nothing appears in m_folder.
         t.options().m_IfcFilePath = VkString::fromUtf8((t.m_folder / "missing" / "model").string());
       },
       VkIfcExport::kBadFile, "\nWQ_IfcExport Error: ", false},
      {"no file name", [](ExporterTest& t) { t.options().m_IfcFilePath = L""; }, VkIfcExport::kBadFile,
       std::string(kExportTime) + "\nWQ_IfcExport Error: No file name given (option IfcFilePath)\n", false},
  };
  for (const Case& c : cases) {
    // Runs once more for each case, so that an option changed by one case, such as the null
    // database, does not reach the next.
    SetUp();
    c.setUp(*this);
    const MessageCapture capture;
    EXPECT_EQ(m_exporter->exportAndWriteFile(false), c.result) << c.what;
    EXPECT_TRUE(writtenFiles().empty()) << c.what;
    const std::string printed = printedShape();
    if (c.printsOnlyThat) {
      EXPECT_EQ(printed, c.printedEnd) << c.what;
    } else if (c.printedEnd.ends_with(": ")) {  // the library's reason follows, then the write time
      EXPECT_NE(printed.find(c.printedEnd), std::string::npos) << c.what << ":\n" << printed;
      EXPECT_TRUE(printed.ends_with("IFC file write time: #.# sec\n")) << c.what << ":\n" << printed;
    } else {
      EXPECT_TRUE(printed.ends_with(c.printedEnd)) << c.what << ":\n" << printed;
    }
    EXPECT_TRUE(getIfcModel().isNull() && getDatabase().isNull()) << c.what << ": the reset ran";
  }
}

TEST_F(ExporterTest, StreamExportsWriteTheModelIntoTheCallersStream) {
  {
    const MessageCapture capture;
    // A null stream is refused before anything is printed, not even the export time.
    EXPECT_EQ(m_exporter->exportToStream(nullptr, false), VkIfcExport::kBadFile);
    EXPECT_TRUE(MessageCapture::text().empty());
  }
  const MessageCapture capture;
  options().m_FileVersion = 11;
  const auto stream = VkMemoryStreamBuf::createObject();
  EXPECT_EQ(m_exporter->exportToStream(stream, false), VkIfcExport::kSuccess);
  EXPECT_NE(stream->data().find("FILE_SCHEMA(('IFC4X3_ADD2'));"), std::string::npos);
  EXPECT_TRUE(writtenFiles().empty());

  // A stream created with 16 can't take the whole model. The export itself works, but the failed
  // write turns the result into kBadFile.
  const auto full = VkMemoryStreamBuf::createObject(16);
  EXPECT_EQ(m_exporter->exportToStream(full, false), VkIfcExport::kBadFile);
  // An unsupported version fails before writing starts, so the stream must still be empty.
  options().m_FileVersion = 1;
  const auto untouched = VkMemoryStreamBuf::createObject();
  EXPECT_EQ(m_exporter->exportToStream(untouched, false), VkIfcExport::kFail);
  EXPECT_TRUE(untouched->data().empty());
}

TEST_F(ExporterTest, OnlyTheLastPathComponentLosesItsExtension) {
  struct Case {
    const char* path;
    std::int32_t fileType;
    const char* written;
  };
  // A dot in a folder name is no extension: "out.v2/model" gets .ifc added and keeps its folder.
  // "model.old.ifc" loses only the last part. Types 0 and 5 have no extension of their own, yet
  // the given one is still removed, so "kept.stp" is written as "kept".
  const Case cases[] = {
      {"out.v2/model", 1, "out.v2/model.ifc"},
      {"out.v2/model.old.ifc", 2, "out.v2/model.old.ifcxml"},
      {"model", 3, "model.ifczip"},
      {"model.ifc", 4, "model.h5"},
      {"plain.ifc", 0, "plain"},
      {"kept.stp", 5, "kept"},
  };
  const MessageCapture capture;
  fs::create_directories(m_folder / "out.v2");
  for (const Case& c : cases) {
    options().m_IfcFilePath = VkString::fromUtf8((m_folder / c.path).string());
    options().m_FileType = c.fileType;
    EXPECT_EQ(m_exporter->exportAndWriteFile(false), VkIfcExport::kSuccess) << c.path;
    EXPECT_TRUE(fs::exists(m_folder / c.written)) << c.path;
    // Removed so that a file left by one case can't satisfy the check of a later one.
    fs::remove(m_folder / c.written);
  }
  // Paths with backslashes are checked on the naming function alone, as they could not be written
  // as folders on every platform.
  EXPECT_EQ(vkIfcExportFileName(L"C:\\a.b\\model", 1), L"C:\\a.b\\model.ifc");
  EXPECT_EQ(vkIfcExportFileName(L"C:\\out\\model.ifc", 2), L"C:\\out\\model.ifcxml");
}

TEST_F(ExporterTest, TheHeaderCarriesTheViewTheOptionsAndTheSchema) {
  const MessageCapture capture;
  options().m_FileVersion = 4;
  // This option is what adds QuantityTakeOffAddOnView to the view definition.
  options().m_BaseQuantities = true;
  options().m_FhAuthName = L"";
  options().m_FhAuthEmail = L"";
  options().m_FhAuthoriz = L"";
  options().m_FhOrganiz = L"Z\u00f6rv";
  const auto stream = VkMemoryStreamBuf::createObject();
  ASSERT_EQ(m_exporter->exportToStream(stream, false), VkIfcExport::kSuccess);
  const std::string& step = stream->data();
  EXPECT_NE(step.find("('ViewDefinition [CoordinationView_V2.0, QuantityTakeOffAddOnView]'),'2;1'"),
            std::string::npos);
  EXPECT_NE(withDigitsAsHash(step).find("FILE_NAME('','#-#-#T#:#:#',(),('Z\\X#\\#F#\\X#\\rv'),"),
            std::string::npos)
      << step;
}

// The number of instances of each entity in a STEP text.
std::map<std::string, int> entityCounts(const std::string& step) {
  std::map<std::string, int> counts;
  // An instance starts a line with '#', as in "#12=IFCPROJECT(...". The name is cut out between
  // the first '=' and the next '(' after it, here IFCPROJECT.
  for (std::size_t at = step.find("\n#"); at != std::string::npos; at = step.find("\n#", at + 1)) {
    const std::size_t name = step.find('=', at) + 1;
    ++counts[step.substr(name, step.find('(', name) - name)];
  }
  return counts;
}

TEST_F(ExporterTest, TwoExportsInARowOfTheSampleHouseWriteTheSameModel) {
  options().m_Database = vkhvReadModelFile(VkString::fromUtf8(VK_SOURCE_DIR "/samples/house.json"));
  options().m_FileVersion = 9;
  const MessageCapture capture;
  const auto first = VkMemoryStreamBuf::createObject();
  const auto second = VkMemoryStreamBuf::createObject();
  ASSERT_EQ(m_exporter->exportToStream(first, false), VkIfcExport::kSuccess);
  // Checked between the two exports, because a model left over from the first would end up in the
  // second.
  EXPECT_TRUE(getIfcModel().isNull() && getDatabase().isNull());
  ASSERT_EQ(m_exporter->exportToStream(second, false), VkIfcExport::kSuccess);
  const std::map<std::string, int> counts = entityCounts(first->data());
  // Without a lower bound, two nearly empty models would compare as equal and the test would prove
  // nothing.
  EXPECT_GT(counts.size(), 5u);
  EXPECT_EQ(counts.at("IFCPROJECT"), 1);
  EXPECT_EQ(counts, entityCounts(second->data()));
  // Stricter than the counts: apart from the moment of export, instance numbers, order and
  // attribute values must agree too.
  EXPECT_EQ(withoutMomentOfExport(first->data()), withoutMomentOfExport(second->data()));
}

}  // namespace
