/*
 * Translates the run's export view and level of detail into the settings of geometry requests;
 * both are read again at each call, so nothing is kept here.
 */
#include "geometry/geometry_options.h"

#include "run/export_context.h"

namespace WQ_IFCEXPORT {

VkHvGeometryOptions makeGeometryOptions() {
  VkHvGeometryOptions options;
  const VkSmartPtr<VkHvDBView> view = exportContext()->getExportView();
  options.setDetailLevel(view ? view->getDetailLevel() : VkHv::DetailLevel::kFine);
  return options;
}

double getFaceMeshLevelOfDetail() {
  switch (exportContext()->getLevelOfDetail()) {
    case 1:
      return 0.1;
    case 2:
      return 0.2;
    case 3:
      return 0.3;
    default:
      return 0.4;
  }
}

}  // namespace WQ_IFCEXPORT
