#pragma once
// The exporter: owns the options and the loaded property-set definitions;
// the run's database, IFC file and model are held by the export-wide state.
// Both export operations run the export, catch every error of the run
// (printed as "\nWQ_IfcExport Error: %ls\n"), write the model only after a
// successful run and end by resetting the export-wide state.

#include "ifctools/vk_ifc_export.h"
#include "ifctools/vk_ifc_psdqto.h"
#include "kernel/vk_perf_timer.h"
#include "kernel/vk_shared_ptr.h"
#include "run/ifc_properties.h"

namespace WQ_IFCEXPORT {

class VkIfcExportImpl : public VkIfcExport {
 public:
  VkIfcExportImpl();
  ~VkIfcExportImpl() override;

  [[nodiscard]] std::uint32_t exportToStream(const VkStreamBufPtr& stream, bool shutDown) override;
  [[nodiscard]] std::uint32_t exportAndWriteFile(bool shutDown) override;
  VkRxDictionaryPtr properties() override;

  // The options record, read directly by the run.
  IfcProperties& options() const { return *m_options; }
  // The definitions of the last load; kept until the next load.
  const VkSharedPtr<PSDQTO>& definitions() const { return m_definitions; }
  void setDefinitions(VkSharedPtr<PSDQTO> definitions) { m_definitions = std::move(definitions); }

 private:
  // Writes the run's model under the name of options IfcFilePath and FileType.
  [[nodiscard]] std::uint32_t writeModelFile(VkPerfTimerBase& timer);

  IfcPropertiesPtr m_options;
  VkSharedPtr<PSDQTO> m_definitions;
};

}  // namespace WQ_IFCEXPORT
