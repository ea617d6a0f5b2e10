// The export utilities module. The exporter loads it by name; what it
// provides arrives with the services that need it.

#include "kernel/vk_rx_module_impl.h"

namespace {

class ExportUtilsModule : public VkRxModule {
 public:
  void initApp() override {}
  void uninitApp() override {}
};

}  // namespace

VK_RX_IMPLEMENT_MODULE(ExportUtilsModule)
