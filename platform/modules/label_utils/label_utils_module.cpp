// The label utilities module: the texts under which categories are known to
// users, which the category mapping file refers to. The exporter loads it by
// name before a run.

#include "kernel/vk_rx_module_impl.h"

namespace {

class LabelUtilsModule : public VkRxModule {
 public:
  void initApp() override {}
  void uninitApp() override {}
};

}  // namespace

VK_RX_IMPLEMENT_MODULE(LabelUtilsModule)
