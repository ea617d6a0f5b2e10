#include "ifctools/vk_ifc_export.h"

namespace WQ_IFCEXPORT {

VK_RX_DEFINE_MEMBERS(VkIfcExport, VkRxObject)
VK_RX_DEFINE_MEMBERS(IfcExportModule, VkRxModule)

}  // namespace WQ_IFCEXPORT
