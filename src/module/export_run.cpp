/*
 * Drives one export from the options to a finished model. It clears the shared state, stores the
 * database, file and model there, and then calls the phases, which take no arguments because they
 * read that state. Setup problems come back as result codes, while exceptions from the phases pass
 * through to the caller. The folder helpers only work out where the XML definitions are read from.
 */
#include "module/export_run.h"

#include <filesystem>
#include <string>
#include <vector>

#include "kernel/vk_rx_module.h"
#include "module/export_element.h"
#include "module/export_hooks.h"
#include "module/file_header.h"
#include "module/finalize_model.h"
#include "module/ifc_export_module.h"
#include "module/vk_ifc_export_impl.h"
#include "run/export_state.h"
#include "run/ifc_option_table.h"
#include "run/messages.h"
#include "structure/final_relations.h"
#include "structure/project_setup.h"

namespace WQ_IFCEXPORT {

namespace {

// The IFC library's schema selector of a FileVersion; 0 for a version that
// makes no file.
int schemaOf(std::int32_t fileVersion) {
  // Only the low byte of the version counts: 265 is 0x109, so it is treated as 9 and selects IFC4.
  switch (static_cast<std::int8_t>(static_cast<std::uint8_t>(fileVersion))) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
      return VkDAI::kIfc2x3;
    case 9:
    case 10:
      return VkDAI::kIfc4;
    case 11:
      return VkDAI::kIfc4x3;
    default:
      return VkDAI::kNoSchema;
  }
}

// The definition files of the folder, in the order they are imported.
void collectDefinitionFiles(const VkString& folder, const VkIfcHostAppServices& services,
                            std::vector<std::string>& paths) {
  VkArray<VkString> found;
  services.collectFilePathsInDirectory(resolveDefinitionFolder(folder), L"*.xml", found);
  for (const VkString& path : found) paths.push_back(path.toUtf8());
}

}  // namespace

VkString resolveDefinitionFolder(const VkString& folder) {
  VkString portable = folder;
  portable.replace(L'\\', L'/');
  std::filesystem::path path(portable.toUtf8());
  // Without the module's folder in front, a relative path would depend on the process's current
  // directory.
  if (path.is_relative()) path = std::filesystem::path(moduleFolder().toUtf8()) / path;
  // The clean-up is purely textual and needs no existing folder: a/../b becomes b.
  return VkString::fromUtf8(path.lexically_normal().string());
}

VkString definitionFolderOf(const VkString& folder, const VkString& defaultFolder, std::int32_t fileVersion) {
  // A folder the user chose is kept even for IFC4X3; only the untouched default is redirected.
  if (schemaOf(fileVersion) != VkDAI::kIfc4x3 || folder != defaultFolder) return folder;
  VkString portable = folder;
  portable.replace(L'\\', L'/');
  const std::wstring_view text = portable.view();
  // The search needs a separator on both sides, so a path ending in /IFC4 does not match and is
  // returned unchanged.
  const std::size_t at = text.rfind(L"/IFC4/");
  if (at == std::wstring_view::npos) return folder;
  // The 6 is the length of "/IFC4/". For x/IFC4/psd the match is at 1, so x and psd are kept and
  // the result is x/IFC4X3/psd.
  return VkString(std::wstring(text.substr(0, at)) + L"/IFC4X3/" + std::wstring(text.substr(at + 6)));
}

void loadPropertyDefinitions(VkIfcExportImpl& exporter, const VkIfcHostAppServices& services) {
  exporter.setDefinitions(VkSharedPtr<PSDQTO>(new PSDQTO()));
  const IfcProperties& options = exporter.options();
  // Both folders' files in one list, the property sets' first, so that all
  // of them are parsed side by side.
  std::vector<std::string> paths;
  const auto collectFolder = [&](const VkString& folder, const VkString& defaultFolder) {
    collectDefinitionFiles(definitionFolderOf(folder, defaultFolder, options.m_FileVersion), services, paths);
  };
  if (options.m_IfcCommonPropSets) collectFolder(options.m_PSDFolder, WQ_DEFAULT_PSD_FOLDER);
  if (options.m_BaseQuantities) collectFolder(options.m_QTOFolder, WQ_DEFAULT_QTO_FOLDER);
  exporter.definitions()->importFromXML(paths);
}

std::uint32_t runExport(VkIfcExportImpl& exporter, const VkIfcHostAppServices& services) {
  vkIfcInitialize(true, true, 0);
  vkrxDynamicLinker()->loadModule(L"WQ_ExportUtils", true);

  // The run starts from an empty export-wide state; the export call empties
  // it again when the run is over.
  resetExportState();
  registerExportHooks();
  const IfcProperties& options = exporter.options();
  // Must follow the reset, which would drop the database again.
  setDatabase(VkSmartPtr<VkHvDatabase>(options.m_Database.get()));
  if (getDatabase().isNull()) return VkIfcExport::kNoDatabase;

  // Checked before the file is created, so an unsupported version leaves no empty file object
  // behind.
  const int schema = schemaOf(options.m_FileVersion);
  if (schema == VkDAI::kNoSchema) {
    printMessage(
        L"\nWQ_IfcExport Error: FileVersion %d makes no file; the versions are 3 to 7 (IFC2X3), 9 and "
        L"10 (IFC4) and 11 (IFC4X3)\n",
        static_cast<int>(static_cast<std::int8_t>(static_cast<std::uint8_t>(options.m_FileVersion))));
    return VkIfcExport::kFail;
  }
  const VkIfcFilePtr file = services.createDatabase(schema);
  if (file.isNull()) return VkIfcExport::kFail;
  setIfcFile(file);
  setIfcModel(file->getModel(2));
  if (getIfcModel().isNull()) return VkIfcExport::kFail;
  if (schema != VkDAI::kIfc2x3 && (options.m_IfcCommonPropSets || options.m_BaseQuantities)) {
    loadPropertyDefinitions(exporter, services);
  }

  setUpProject(options, exporter.definitions());
  // Spatial elements come first so that the site and facility exist before other elements are
  // exported. The cached groups must wait until dispatch has collected their ids.
  exportSpatialElements();
  exportNonSpatialElements();
  exportCachedGroups();
  exportGrids();
  exportConnectors();
  createFinalRelations();
  writeFileHeader(exporter);
  finalizeModel();
  return VkIfcExport::kSuccess;
}

}  // namespace WQ_IFCEXPORT
