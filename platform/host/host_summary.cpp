#include <iostream>

#include "host/host_commands.h"
#include "hv/vk_hv_model_reader.h"
#include "hv/vk_hv_model_summary.h"

int hostSummary(const HostArgs& args) {
  if (args.size() != 1) {
    std::cerr << "vkhost summary: give one model file\n";
    return kExitUsage;
  }
  const VkSmartPtr<VkHvDatabase> db = vkhvReadModelFile(VkString::fromUtf8(args.front()));
  std::cout << vkhvFormatModelSummary(vkhvSummarizeModel(*db)).toUtf8();
  return 0;
}
