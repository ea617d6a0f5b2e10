/*
 * Runs whole exports on small databases built in memory and judges them mainly by the text they
 * print, since progress lines, element errors and the options summary all show up there. The
 * fixture puts elements into a database, lists them for export when asked to, and captures the
 * output of one stream export. Further tests follow the folders from which property and quantity
 * definitions are loaded, from the option text to the imported files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hv/vk_hv_database.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_host_obj.h"
#include "hv/vk_hv_spatial.h"
#include "kernel/vk_rx_module.h"
#include "kernel/vk_rx_object_impl.h"
#include "message_capture.h"
#include "module/export_run.h"
#include "module/vk_ifc_export_impl.h"
#include "run/export_state.h"

using namespace WQ_IFCEXPORT;
namespace fs = std::filesystem;

namespace {

// Each test starts with an empty database and a new exporter that points to it. A test that
// replaces m_database or m_exporter must set the m_Database option again, because the exporter
// reads the database from its options.
class ExportRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_database = VkHvDatabase::createObject();
    m_exporter = VkRxObjectImpl<VkIfcExportImpl>::createObject();
    options().m_Database = m_database;
  }
  IfcProperties& options() { return m_exporter->options(); }
  // An element whose export setting says "export", listed in ElementsToExport.
  VkSmartPtr<VkHvElement> addElement(VkHvHandle handle) {
    const auto element = addExportable<VkHvElement>(handle);
    // Once this list is filled, it limits the run to the elements it names.
    options().m_ElementsToExport.append(static_cast<std::uint64_t>(handle));
    return element;
  }
  // An element of the class whose export setting says "export".
  template <class T>
  VkSmartPtr<T> addExportable(VkHvHandle handle) {
    auto element = VkRxObjectImpl<T>::createObject();
    VkHvParamValue exportIt;
    exportIt.emplace<int>(1);
    element->setParam(VkHv::BuiltInParameter::kIfcExportElement, std::move(exportIt));
    m_database->addElement(handle, element.get());
    return element;
  }
  // What one stream export printed.
  std::wstring exportPrinting() {
    // The capture must exist before the export starts, and the text is read before it goes out of
    // scope.
    const MessageCapture capture;
    const auto stream = VkMemoryStreamBuf::createObject();
    // The result code is kept in a member because the method returns the printed text; tests read
    // it right after the call.
    m_lastResult = m_exporter->exportToStream(stream, false);
    return MessageCapture::text();
  }

  VkSmartPtr<VkHvDatabase> m_database;
  VkSmartPtr<VkIfcExportImpl> m_exporter;
  std::uint32_t m_lastResult = 0;
};

TEST_F(ExportRunTest, EveryElementIsPrintedAndAnElementErrorEndsOnlyThatElement) {
  addElement(5);
  // A handle beyond 32 bits whose owner view is not a view: its geometry cannot be prepared.
  const VkHvHandle big = 0x1'0000'0007ll;
  // Element 5 serves as the owner view, but it is a plain element, so the cast to VkHvDBView
  // fails. The handle is 2^32 + 7 = 4294967303; cut to 32 bits it would be printed as 7.
  addElement(big)->setOwnerViewId(m_database->getObjectId(5, false));
  addElement(9);
  const std::wstring printed = exportPrinting();
  EXPECT_EQ(m_lastResult, VkIfcExport::kSuccess);
  // Matching one continuous text also proves the order: the error stands directly after the
  // element it belongs to, and element 9 still follows.
  EXPECT_NE(
      printed.find(L"Exporting non spatial elements...\n\tHalvo ID 5\n\tHalvo ID 4294967303\nWQ_IfcExport "
                   L"Error exporting element ID 4294967303: Object of class VkHvElement can't be cast to "
                   L"VkHvDBView\n\tHalvo ID 9\nExporting cached railings"),
      std::wstring::npos)
      << VkString(printed).toUtf8();
}

TEST_F(ExportRunTest, AnErrorOfTheExporterIsPrintedWithTheElementAndTheRunGoesOn) {
  // The room's exporter fails: its type is no type element.
  addExportable<VkHvRoomElem>(5)->setTypeId(addExportable<VkHvElement>(6)->objectId());
  // The line for this second room after the error shows that the loop went on. Neither room is put
  // into ElementsToExport, so the run works without an element list.
  addExportable<VkHvRoomElem>(7);
  const std::wstring printed = exportPrinting();
  EXPECT_EQ(m_lastResult, VkIfcExport::kSuccess);
  EXPECT_NE(
      printed.find(L"Exporting spatial elements...\n\tHalvo ID 5\nWQ_IfcExport Error exporting element ID 5: "
                   L"Object of class VkHvElement can't be cast to VkHvSymbol\n\tHalvo ID 7\n"),
      std::wstring::npos)
      << VkString(printed).toUtf8();
}

TEST_F(ExportRunTest, ExcludedElementsAreSkippedExceptInAFamilyDocument) {
  addElement(5);
  addElement(6);
  options().m_ElementsToExclude = VkArray<std::uint64_t>{6};
  EXPECT_EQ(exportPrinting().find(L"Halvo ID 6"), std::wstring::npos);

  m_database = VkHvDatabase::createObject(false);
  options().m_Database = m_database;
  // ElementsToExclude is left alone and still names 6. Only the export list is emptied, because it
  // holds handles of the previous database; addElement then lists 6 again.
  options().m_ElementsToExport.clear();
  addElement(6);
  EXPECT_NE(exportPrinting().find(L"Halvo ID 6\n"), std::wstring::npos);
}

TEST_F(ExportRunTest, AnElementListThatNamesNothingExportsNothingAndSaysSo) {
  addElement(5);
  // Element 5 is in the model but not in the list, so a list without a match must not be treated
  // like an empty list, which would export it.
  options().m_ElementsToExport = VkArray<std::uint64_t>{404};  // 5 not listed
  const std::wstring printed = exportPrinting();
  EXPECT_EQ(m_lastResult, VkIfcExport::kSuccess);
  EXPECT_EQ(printed.find(L"Halvo ID"), std::wstring::npos);
  EXPECT_NE(printed.find(L"None of the elements to export was found in the model"), std::wstring::npos);

  // One handle that is found is enough; the unknown 404 beside it does not stop the run.
  options().m_ElementsToExport = VkArray<std::uint64_t>{404, 5};
  EXPECT_NE(exportPrinting().find(L"Exporting non spatial elements...\n\tHalvo ID 5\n"), std::wstring::npos);
}

TEST_F(ExportRunTest, TheSummaryNamesLevelOfDetailListsAndExcludedTypesByName) {
  addElement(5);
  options().m_LevelOfDetail = 0;
  // The summary prints the names as IfcBeam, IfcDoor, IfcWindow, not in the order given here, and
  // leaves out NoSuchType because no type has that name.
  options().m_ExcludeList = VkArray<VkString>{L"IfcWindow", L"IfcDoor", L"IfcBeam", L"NoSuchType"};
  const std::wstring printed = exportPrinting();
  EXPECT_NE(printed.find(L"\tLevel of detail: Extra low\n\tExporting only next elements: \n\t\t5 \n"),
            std::wstring::npos);
  EXPECT_NE(printed.find(L"\tExcluding next types: \n\t\tIfcBeam IfcDoor IfcWindow \n\n"),
            std::wstring::npos);
}

TEST_F(ExportRunTest, DefinitionsAreLoadedForIfc4FromTheFoldersAskedFor) {
  // The process ID keeps test processes that run at the same time out of each other's folders.
  const fs::path folder = fs::temp_directory_path() / ("wq-definitions-" + std::to_string(::getpid()));
  fs::create_directories(folder / "psd");
  fs::create_directories(folder / "qto");
  // Pset_B is created before Pset_A, yet A is expected first, so the import order must not depend
  // on creation. The upper case .XML counts as a definition and the .txt does not.
  for (const char* name : {"psd/Pset_B.xml", "psd/Pset_A.XML", "psd/readme.txt", "qto/Qto_A.xml"}) {
    std::ofstream(folder / name) << "<x/>";
  }
  // Backslashes separate folders as well.
  options().m_PSDFolder = VkString::fromUtf8(folder.string() + "\\psd");
  options().m_QTOFolder = VkString::fromUtf8((folder / "qto").string());
  options().m_IfcCommonPropSets = true;
  options().m_BaseQuantities = true;
  struct Case {
    std::int32_t fileVersion;
    std::vector<std::string> imported;
  };
  const Case cases[] = {
      {9, {"psd/Pset_A.XML", "psd/Pset_B.xml", "qto/Qto_A.xml"}},
      {11, {"psd/Pset_A.XML", "psd/Pset_B.xml", "qto/Qto_A.xml"}},
  };
  for (const Case& c : cases) {
    options().m_FileVersion = c.fileVersion;
    exportPrinting();
    // An assertion that ends the test, because the pointer is dereferenced below.
    ASSERT_FALSE(m_exporter->definitions().isNull()) << c.fileVersion;
    std::vector<std::string> imported;
    for (const std::string& path : m_exporter->definitions()->importedFiles()) {
      // Paths are compared relative to the temporary folder, whose name differs from run to run.
      imported.push_back(fs::relative(path, folder).string());
    }
    EXPECT_EQ(imported, c.imported) << c.fileVersion;
  }
  // The old exporter holds the definitions of the earlier runs. With a new one, a null pointer can
  // only mean that this run loaded none.
  m_exporter = VkRxObjectImpl<VkIfcExportImpl>::createObject();
  options().m_Database = m_database;
  options().m_FileVersion = 7;
  options().m_IfcCommonPropSets = true;
  exportPrinting();
  EXPECT_TRUE(m_exporter->definitions().isNull());  // IFC2X3 reads no definitions
  fs::remove_all(folder);
}

TEST(DefinitionFolders, ARelativeFolderCountsFromTheModulesFolder) {
  // Each ".." in the option takes one level off the program folder, hence the two parent_path
  // calls below. The backslashes come out as forward slashes.
  const fs::path module = fs::path(vkrxProgramFolder().toUtf8());
  EXPECT_EQ(resolveDefinitionFolder(L"..\\..\\Ifc\\Data\\psd").toUtf8(),
            (module.parent_path().parent_path() / "Ifc/Data/psd").string());
  EXPECT_EQ(resolveDefinitionFolder(L"/data/qto").toUtf8(), "/data/qto");
}

TEST(DefinitionFolders, AnIfc4x3RunLeftAtTheDefaultReadsTheIfc4x3Definitions) {
  const VkString psd = L"..\\..\\Ifc\\Data\\QUBRAX\\PSDQTO\\IFC4\\psd";
  // The arguments are the folder in use, its default and the file version. Only when the first two
  // are equal and the version is 11 does IFC4 become IFC4X3, and the path then has forward
  // slashes; otherwise the text comes back unchanged.
  EXPECT_EQ(definitionFolderOf(psd, psd, 11).toUtf8(), "../../Ifc/Data/QUBRAX/PSDQTO/IFC4X3/psd");
  EXPECT_EQ(definitionFolderOf(psd, psd, 9), psd);
  EXPECT_EQ(definitionFolderOf(psd, psd, 10), psd);
  // A folder of the user's own is read as it is.
  EXPECT_EQ(definitionFolderOf(L"/data/IFC4/psd", psd, 11).toUtf8(), "/data/IFC4/psd");
  // The folders the options default to are there for both schemas.
  for (const char* schema : {"IFC4", "IFC4X3"}) {
    for (const char* kind : {"psd", "qto"}) {
      const VkString folder = resolveDefinitionFolder(
          VkString::fromUtf8(std::string("../../Ifc/Data/QUBRAX/PSDQTO/") + schema + "/" + kind));
      // is_empty throws for a path that does not exist, so a missing folder fails the test just as
      // an empty one does.
      EXPECT_FALSE(fs::is_empty(fs::path(folder.toUtf8()))) << folder.toUtf8();
    }
  }
}

}  // namespace
