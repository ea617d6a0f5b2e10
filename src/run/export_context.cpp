/*
 * Holds the process's single settings object: setExportContext overwrites it in place, so the
 * pointer from exportContext stays the same from run to run while the values behind it change.
 */
#include "run/export_context.h"

namespace WQ_IFCEXPORT {

namespace {

ExportContext& runContext() {
  static ExportContext context;
  return context;
}

}  // namespace

const ExportContext* exportContext() {
  return &runContext();
}

void setExportContext(ExportContext context) {
  runContext() = std::move(context);
}

void ExportContext::releaseRunData() noexcept {
  m_excludedTypes.clear();
  m_definitions.reset();
  m_exportView = nullptr;
  m_activeViewId = VkHvObjectId();
  m_phaseId = VkHvObjectId();
  m_elementsToExport = VkArray<VkHvObjectId>();
  m_elementsToExclude = VkArray<VkHvObjectId>();
}

void releaseExportContextRunData() noexcept {
  runContext().releaseRunData();
}

}  // namespace WQ_IFCEXPORT
