/*
 * Ties the exporter to the platform's module system: start-up registers the command and records
 * the module for moduleFolder, while loadExporter reaches createExporter through the dynamic
 * linker.
 */
#include "module/ifc_export_module.h"

#include <filesystem>

#include "module/vk_ifc_export_impl.h"

namespace WQ_IFCEXPORT {

namespace {

// The started module object; read for the module's file name.
const VkRxModule* g_startedModule = nullptr;

}  // namespace

void VkHvIfcExportModule::initApp() {
  vkedRegCmds()->addCommand(&m_command);
  g_startedModule = this;
}

void VkHvIfcExportModule::uninitApp() {
  vkedRegCmds()->removeCmd(m_command.groupName(), m_command.globalName());
  // Cleared so that moduleFolder falls back to the program folder and does not read a module that
  // has been shut down.
  g_startedModule = nullptr;
}

VkIfcExportPtr VkHvIfcExportModule::createExporter() {
  return VkRxObjectImpl<VkIfcExportImpl, VkIfcExport>::createObject();
}

VkIfcExportPtr loadExporter() {
  const VkRxModulePtr loaded = vkrxDynamicLinker()->loadModule(L"WQ_IfcExport", false);
  if (loaded.isNull()) return nullptr;
  const IfcExportModulePtr module(loaded.get());
  vkrxDynamicLinker()->loadModule(L"WQ_ExLabelUtils", true);
  return module->createExporter();
}

VkString moduleFolder() {
  if (!g_startedModule) return vkrxProgramFolder();
  return VkString::fromUtf8(
      std::filesystem::path(g_startedModule->moduleName().toUtf8()).parent_path().string());
}

}  // namespace WQ_IFCEXPORT
