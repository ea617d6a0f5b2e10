#include <iostream>

#include "host/console_user_io.h"
#include "host/host_command_context.h"
#include "host/host_exit.h"
#include "host/host_model.h"
#include "host/host_verbs.h"
#include "kernel/vk_rx_module.h"
#include "kernel/vk_rx_object_impl.h"

namespace {

std::string registeredCommandNames() {
  std::string names;
  for (const auto& c : vkedRegCmds()->commands()) {
    if (!names.empty()) names += ", ";
    names += c->globalName().toUtf8();
  }
  return names.empty() ? "none" : names;
}

}  // namespace

// The model is read before the modules are loaded, so that a model that
// cannot be read is said to be so first. A command that works on a database
// is not started without one: it would ask its questions for nothing.
int hostRun(const RunRequest& request) {
  VkSmartPtr<VkHvDatabase> database;
  if (!request.model.empty()) database = loadHostModel(request.model, RunRequest::kVerb);
  for (const std::string& name : request.modules) vkrxDynamicLinker()->loadModule(VkString::fromUtf8(name));

  const VkEdCommandPtr command = vkedRegCmds()->lookupCmd(VkString::fromUtf8(request.command));
  if (command.isNull()) {
    throw HostError(kExitUsage, "no command named " + request.command +
                                    " is registered (registered: " + registeredCommandNames() + ")");
  }
  if (database.isNull() && (command->flags() & kVkEdCommandRunsWithoutDatabase) == 0) {
    throw HostError(kExitNoDatabase,
                    "no model is loaded: " + request.command + " works on a model's database (--model FILE)");
  }
  VkStaticRxObject<ConsoleUserIO> io(std::cin, std::cout);
  VkStaticRxObject<HostCommandContext> context(&io, database.get());
  command->execute(&context);
  return context.result();
}
