// The frame's part of the project set-up; the project structure (subsystem 3)
// adds the application, origin, project, facility and storey instances, which
// are not written until then.

#include "module/export_context.h"
#include "module/export_options_summary.h"
#include "module/export_state.h"
#include "module/messages.h"
#include "module/vk_ifc_export_impl.h"
#include "selection/category_state.h"
#include "structure/project_setup.h"

namespace WQ_IFCEXPORT {

void setUpProject(VkIfcExportImpl& exporter) {
  resetCategoryState();
  resetExportState();
  setExportContext(resolveExportContext(*exporter.model(), exporter.options(), exporter.definitions()));
  setLanguageWhenSaved(exporter.database()->getBasicFileInfo().getLanguageWhenSaved());
  setDatabase(exporter.database());
  setIfcFile(exporter.file());
  setIfcModel(exporter.model());
  printExportOptions(exporter);
  printMessage(L"Filling application information...\n");
  printMessage(L"Creating global origin and directions...\n");
  printMessage(L"Filling project information...\n");
  printMessage(L"Creating building and building storeys...\n");
}

}  // namespace WQ_IFCEXPORT
