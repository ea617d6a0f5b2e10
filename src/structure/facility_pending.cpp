// Provided by the project structure (subsystem 3); does nothing until then.

#include "structure/facility.h"

namespace WQ_IFCEXPORT {

void createFacility(VkIfcExportImpl&, VkDAIObjectId&, const VkDAIObjectId&, bool) {}
void createOriginLocalPlacement(VkIfcExportImpl&, VkDAIObjectId&) {}

}  // namespace WQ_IFCEXPORT
