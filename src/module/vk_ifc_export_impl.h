#pragma once
// The exporter: owns the options and, during and after a run, the run's
// database, IFC file and model and the loaded property-set definitions. Both
// export operations run the export, catch every error of the run (printed as
// "\nWQ_IfcExport Error: %ls\n"), write the model only after a successful run
// and end by resetting the export-wide state.

#include "dai/vk_ifc_file.h"
#include "hv/vk_hv_database.h"
#include "ifctools/vk_ifc_export.h"
#include "ifctools/vk_ifc_psdqto.h"
#include "kernel/vk_perf_timer.h"
#include "kernel/vk_shared_ptr.h"
#include "module/ifc_properties.h"

namespace WQ_IFCEXPORT {

class VkIfcExportImpl : public VkIfcExport {
 public:
  VkIfcExportImpl();
  ~VkIfcExportImpl() override;

  std::uint32_t exportToStream(const VkStreamBufPtr& stream, bool shutDown) override;
  std::uint32_t exportAndWriteFile(bool shutDown) override;
  VkRxDictionaryPtr properties() override;

  // The options record, read directly by the run.
  IfcProperties& options() const { return *m_options; }
  // The database of the last run; null until a run has taken it from option Database.
  const VkSmartPtr<VkHvDatabase>& database() const { return m_database; }
  void setDatabase(VkSmartPtr<VkHvDatabase> database) { m_database = std::move(database); }
  // The IFC file and model of the current run; null outside a run.
  const VkIfcFilePtr& file() const { return m_file; }
  const VkDAI::ModelPtr& model() const { return m_model; }
  void setFileAndModel(VkIfcFilePtr file, VkDAI::ModelPtr model);
  // The definitions of the last load; kept until the next load.
  const VkSharedPtr<PSDQTO>& definitions() const { return m_definitions; }
  void setDefinitions(VkSharedPtr<PSDQTO> definitions) { m_definitions = std::move(definitions); }

 private:
  // Writes the run's model under the name of options IfcFilePath and FileType.
  std::uint32_t writeModelFile(VkPerfTimerBase& timer);
  // Releases the run's model, then its file.
  void releaseRun();

  VkSmartPtr<VkHvDatabase> m_database;
  IfcPropertiesPtr m_options;
  VkIfcFilePtr m_file;
  VkDAI::ModelPtr m_model;
  VkSharedPtr<PSDQTO> m_definitions;
};

}  // namespace WQ_IFCEXPORT
