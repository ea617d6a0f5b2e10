/*
 * Loads the export module through the dynamic linker and checks what it registers, what it hands
 * out and what remains after it is unloaded. The first test loads the module by name, the second
 * reaches it through loadExporter. They share the process-wide linker and command registry, so
 * each one ends by unloading.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "ifctools/vk_ifc_export.h"
#include "kernel/vk_ed_command.h"
#include "kernel/vk_rx_module.h"
#include "kernel/vk_rx_object_impl.h"
#include "module/ifc_export_module.h"

using namespace WQ_IFCEXPORT;

namespace {

class OtherExportCommand : public VkEdCommand {
 public:
  const VkString groupName() const override { return L"EXPORTS"; }
  const VkString globalName() const override { return L"OtherExport"; }
  void execute(VkEdCommandContext*) override {}
};

TEST(ModuleEntry, TheModuleRegistersItsCommandAndRemovesOnlyItOnUnload) {
  {
    // Every object of the module is let go before the module is unloaded.
    const VkRxModulePtr loaded = vkrxDynamicLinker()->loadModule(L"WQ_IfcExport");
    const IfcExportModulePtr module(loaded.get());
    const VkEdCommandPtr command = vkedRegCmds()->lookupCmd(L"IfcExport");
    ASSERT_FALSE(command.isNull());
    EXPECT_EQ(command->groupName(), L"EXPORTS");
    EXPECT_TRUE(module->moduleName().endsWith(L"/libWQ_IfcExport.so"));

    const VkIfcExportPtr exporter = module->createExporter();
    EXPECT_EQ(exporter->numRefs(), 1);
    EXPECT_EQ(exporter->properties()->numEntries(), 109u);

    // RTLD_NOLOAD gives a handle only for a library already in the process, so this also shows
    // that the module name is the path of the loaded file. The handle counts as a reference:
    // without the dlclose below the library would stay mapped after the unload.
    void* library = dlopen(module->moduleName().toUtf8().c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    const auto version = reinterpret_cast<VkRxGetAPIVersionFn>(dlsym(library, "vkrxGetAPIVersion"));
    int v[4] = {};
    EXPECT_EQ(version(&v[0], &v[1], &v[2], &v[3]), 0);
    EXPECT_EQ(std::vector<int>(v, v + 4), (std::vector<int>{25, 12, 0, 0}));
    dlclose(library);
  }

  // Uses the same group, EXPORTS, as the module's command, so an unload that removed the whole
  // group would fail the last check. Being static, it outlives its registration.
  static VkStaticRxObject<OtherExportCommand> other;
  vkedRegCmds()->addCommand(&other);
  EXPECT_TRUE(vkrxDynamicLinker()->unloadModule(L"WQ_IfcExport"));
  EXPECT_TRUE(vkedRegCmds()->lookupCmd(L"IfcExport").isNull());
  EXPECT_FALSE(vkedRegCmds()->lookupCmd(L"OtherExport").isNull());
  vkedRegCmds()->removeCmd(L"EXPORTS", L"OtherExport");
}

TEST(ModuleEntry, TheCommandsLoaderHandsOutAnExporterOfTheLoadedModule) {
  {
    const VkIfcExportPtr exporter = loadExporter();
    ASSERT_FALSE(exporter.isNull());
    EXPECT_EQ(exporter->properties()->numEntries(), 109u);
    EXPECT_FALSE(vkrxDynamicLinker()->getModule(L"WQ_ExLabelUtils").isNull());
  }
  vkrxDynamicLinker()->unloadAll();
}

}  // namespace
