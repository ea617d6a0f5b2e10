// The two entry points through which the platform's dynamic linker finds the
// module: the module object of the process and the API version it was built for.

#include "kernel/vk_rx_module_impl.h"
#include "module/ifc_export_module.h"

VK_RX_IMPLEMENT_MODULE(WQ_IFCEXPORT::VkHvIfcExportModule)
