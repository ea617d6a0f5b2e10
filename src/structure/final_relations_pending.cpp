// Provided by the project structure (subsystem 3); until then it only reports the phase.

#include "module/messages.h"
#include "structure/final_relations.h"

namespace WQ_IFCEXPORT {

void createFinalRelations(VkIfcExportImpl&) {
  printMessage(L"Creating final relations and associations in model...\n");
}

}  // namespace WQ_IFCEXPORT
