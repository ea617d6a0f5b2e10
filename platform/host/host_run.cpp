#include <iostream>

#include "host/console_user_io.h"
#include "host/host_command_context.h"
#include "host/host_commands.h"
#include "host/host_exporter.h"
#include "kernel/vk_rx_module.h"
#include "kernel/vk_rx_object_impl.h"

namespace {

VkString registeredCommandNames() {
  VkString names;
  for (const auto& c : vkedRegCmds()->commands()) {
    if (!names.isEmpty()) names += L", ";
    names += c->globalName();
  }
  return names.isEmpty() ? VkString(L"none") : names;
}

}  // namespace

int hostRun(const HostArgs& args) {
  std::vector<VkString> modules;
  std::string modelFile;
  VkString commandName;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--load") {
      if (++i == args.size()) {
        std::cerr << "vkhost run: --load needs a module name\n";
        return kExitUsage;
      }
      modules.push_back(VkString::fromUtf8(args[i]));
    } else if (args[i] == "--model") {
      if (++i == args.size()) {
        std::cerr << "vkhost run: --model needs a model file\n";
        return kExitUsage;
      }
      modelFile = args[i];
    } else if (args[i].starts_with("--")) {
      std::cerr << "vkhost run: unknown option " << args[i] << "\n";
      return kExitUsage;
    } else if (commandName.isEmpty()) {
      commandName = VkString::fromUtf8(args[i]);
    } else {
      std::cerr << "vkhost run: one command at a time (got " << commandName.toUtf8() << " and " << args[i]
                << ")\n";
      return kExitUsage;
    }
  }
  if (commandName.isEmpty()) {
    std::cerr << "vkhost run: which command? (vkhost --help)\n";
    return kExitUsage;
  }

  const VkSmartPtr<VkHvDatabase> database = modelFile.empty() ? nullptr : readHostModel(modelFile);
  for (const VkString& name : modules) vkrxDynamicLinker()->loadModule(name);

  const VkEdCommandPtr command = vkedRegCmds()->lookupCmd(commandName);
  if (command.isNull()) {
    std::cerr << "vkhost run: no command named " << commandName.toUtf8()
              << " is registered (registered: " << registeredCommandNames().toUtf8() << ")\n";
    return 1;
  }
  VkStaticRxObject<ConsoleUserIO> io(std::cin, std::cout);
  VkStaticRxObject<HostCommandContext> context(&io, database.get());
  command->execute(&context);
  return 0;
}
