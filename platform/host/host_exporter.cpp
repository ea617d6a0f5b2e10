#include "host/host_exporter.h"

#include "hv/vk_hv_model_reader.h"
#include "kernel/vk_rx_module.h"

VkSmartPtr<VkHvDatabase> readHostModel(const std::string& path) {
  return vkhvReadModelFile(VkString::fromUtf8(path));
}

WQ_IFCEXPORT::VkIfcExportPtr createHostExporter() {
  const WQ_IFCEXPORT::IfcExportModulePtr module(vkrxDynamicLinker()->loadModule(L"WQ_IfcExport").get());
  // The platform's label utilities: category mapping files name categories by their labels.
  vkrxDynamicLinker()->loadModule(L"WQ_ExLabelUtils", true);
  return module->createExporter();
}
