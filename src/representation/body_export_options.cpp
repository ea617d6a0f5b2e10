/*
 * Reads the run's level of detail once, at construction, so the export context must exist by then.
 */
#include "representation/body_export_options.h"

#include "run/export_context.h"

namespace WQ_IFCEXPORT {

BodyExportOptions::BodyExportOptions(bool tryExtrusion, int detailThreshold)
    : m_tryExtrusion(tryExtrusion),
      m_coarseGeometry(exportContext()->getLevelOfDetail() <= detailThreshold ? 1 : 0) {}

}  // namespace WQ_IFCEXPORT
