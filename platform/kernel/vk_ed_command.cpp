/*
 * Holds registered commands in a vector, in the order they came, and runs them by name.
 * Registration and single removal compare group and name exactly, while running a command goes
 * through lookupCmd, which ignores both the group and letter case. Nothing here catches what a
 * command throws, so it reaches the caller of executeCommand.
 */
#include "kernel/vk_ed_command.h"

#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkEdUserIO, VkRxObject)
VK_RX_DEFINE_MEMBERS(VkEdCommandContext, VkRxObject)
VK_RX_DEFINE_MEMBERS(VkEdCommand, VkRxObject)
VK_RX_DEFINE_MEMBERS(VkEdCommandStack, VkRxObject)

void VkEdCommandStack::executeCommand(const VkString& globalName, VkEdCommandContext* context) {
  // The smart pointer holds the command for the whole run, even if the command removes itself from
  // the stack.
  const VkEdCommandPtr command = lookupCmd(globalName);
  if (command.isNull()) throw VkError(eCommandNotFound, L"Unknown command: " + globalName);
  command->execute(context);
}

namespace {

class CommandStack : public VkEdCommandStack {
 public:
  void addCommand(VkEdCommand* command) override {
    if (!command) throw VkError(eNullObjectPointer);
    if (find(command->groupName(), command->globalName()) != m_commands.end()) {
      throw VkError(eDuplicateKey,
                    L"Command already registered: " + command->groupName() + L"." + command->globalName());
    }
    m_commands.emplace_back(command);
  }
  VkEdCommandPtr lookupCmd(const VkString& globalName) const override {
    for (const auto& c : m_commands) {
      // Two groups may share a global name; the one registered first wins.
      if (c->globalName().iEquals(globalName)) return c;
    }
    return nullptr;
  }
  void removeCmd(const VkString& groupName, const VkString& globalName) override {
    const auto it = find(groupName, globalName);
    if (it != m_commands.end()) m_commands.erase(it);
  }
  void removeGroup(const VkString& groupName) override {
    std::erase_if(m_commands, [&](const VkEdCommandPtr& c) { return c->groupName() == groupName; });
  }
  std::vector<VkEdCommandPtr> commands() const override { return m_commands; }

 private:
  std::vector<VkEdCommandPtr>::const_iterator find(const VkString& group, const VkString& name) const {
    for (auto it = m_commands.begin(); it != m_commands.end(); ++it) {
      // Case counts here, so "Line" and "LINE" in one group are two separate entries.
      if ((*it)->groupName() == group && (*it)->globalName() == name) return it;
    }
    return m_commands.end();
  }

  std::vector<VkEdCommandPtr> m_commands;
};

}  // namespace

VkEdCommandStack* vkedRegCmds() {
  // Built on the first call, so other static initialisers may already register commands.
  static VkStaticRxObject<CommandStack> stack;
  return &stack;
}
