#pragma once
// The module object of WQ_IfcExport: on start-up it registers the command
// "IfcExport" on the command stack, on shut-down it removes it again, and on
// request it creates exporters.

#include "ifctools/vk_ifc_export.h"
#include "kernel/vk_rx_object_impl.h"
#include "module/ifc_export_command.h"

namespace WQ_IFCEXPORT {

class VkHvIfcExportModule : public IfcExportModule {
 public:
  void initApp() override;
  void uninitApp() override;
  VkIfcExportPtr createExporter() override;

 private:
  VkStaticRxObject<IfcExportCommand> m_command;
};

// A new exporter of this system's own module, loaded by name through the
// dynamic linker (the label utilities module is loaded beside it, as the
// category mapping needs it); null when the module does not load.
VkIfcExportPtr loadExporter();

// The folder of the module's file while the module is started (the folder of
// the running program otherwise, as when the code is linked into a test).
VkString moduleFolder();

}  // namespace WQ_IFCEXPORT
