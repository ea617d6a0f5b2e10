// Provided by the project structure (subsystem 3); they do nothing until then.

#include "structure/assembly_exporters.h"

namespace WQ_IFCEXPORT {

void exportAssemblyInstance(VkDAI::Model&, const VkHvAssemblyInstance&, ProductCollector&) {}
void exportBeamSystemAssembly(VkDAI::Model&, const VkHvJoistSystem&, ProductCollector&) {}
void exportTrussAssembly(VkDAI::Model&, const VkHvTrussElement&, ProductCollector&) {}

}  // namespace WQ_IFCEXPORT
