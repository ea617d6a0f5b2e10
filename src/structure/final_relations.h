#pragma once
// Phase 7 of a run: the aggregation, covering, containment, grouping,
// material, type and classification relations, the systems, the delayed
// openings and the material property sets, from the export-wide registries.

namespace WQ_IFCEXPORT {

class VkIfcExportImpl;

void createFinalRelations(VkIfcExportImpl& exporter);

}  // namespace WQ_IFCEXPORT
