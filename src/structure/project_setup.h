#pragma once
// Phase 1 of a run: resets the run state, resolves the run settings, prints
// the option summary, and writes the application, origin and directions,
// project with its contexts and units, facility and storeys.

namespace WQ_IFCEXPORT {

class VkIfcExportImpl;

// Errors escape to the export operation.
void setUpProject(VkIfcExportImpl& exporter);

}  // namespace WQ_IFCEXPORT
