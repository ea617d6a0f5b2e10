#pragma once
// Phase 1 of a run: loads the category mapping, resolves the run settings,
// reads the user-defined property sets, prints the option summary, and
// writes the application, origin and directions, project with its contexts
// and units, facility and storeys into the run's model, from the run's
// database (both set in the export-wide state).

#include "ifctools/vk_ifc_psdqto.h"
#include "kernel/vk_shared_ptr.h"

namespace WQ_IFCEXPORT {

class IfcProperties;

// Errors escape to the export operation.
void setUpProject(const IfcProperties& options, const VkSharedPtr<PSDQTO>& definitions);

}  // namespace WQ_IFCEXPORT
