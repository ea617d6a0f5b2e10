// vkhost: the console host. It loads modules by name and runs their
// commands, reading the answers to their questions from standard input, and
// exports model files to IFC through the module WQ_IfcExport.

#include <iostream>

#include "host/host_commands.h"
#include "kernel/vk_error.h"
#include "kernel/vk_rx_module.h"

namespace {

int dispatch(const HostArgs& all) {
  if (all.empty()) {
    printHostUsage();
    return kExitUsage;
  }
  const std::string& verb = all.front();
  const HostArgs rest(all.begin() + 1, all.end());
  if (verb == "--help" || verb == "-h" || verb == "help") {
    printHostUsage();
    return 0;
  }
  if (verb == "run") return hostRun(rest);
  if (verb == "export") return hostExport(rest);
  if (verb == "options") return hostOptions(rest);
  if (verb == "summary") return hostSummary(rest);
  std::cerr << "vkhost: unknown verb " << verb << " (vkhost --help lists them)\n";
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  int code = 1;
  try {
    code = dispatch(HostArgs(argv + 1, argv + argc));
  } catch (const VkError& e) {
    std::cout.flush();
    std::cerr << "vkhost: " << e.description().toUtf8() << "\n";
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "vkhost: unexpected error: " << e.what() << "\n";
  }
  try {
    vkrxDynamicLinker()->unloadAll();
  } catch (const VkError& e) {
    std::cerr << "vkhost: while unloading modules: " << e.description().toUtf8() << "\n";
    code = 1;
  }
  return code;
}
