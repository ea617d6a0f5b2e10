#pragma once
// Commands of the host: a command has a group and a global name, and runs
// with a command context that gives it the database it works on and the
// user's input and output. Commands are registered on the process's one
// command stack (vkedRegCmds), keyed by the pair (group name, global name).

#include <vector>

#include "kernel/vk_error.h"
#include "kernel/vk_rx_object.h"
#include "kernel/vk_string.h"

class VkRxModule;

// The user's side of a command. A question that the user cancels (or that
// cannot be answered because input ended) throws VkError(eUserCancelled).
class VkEdUserIO : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkEdUserIO);

 public:
  // Asks for a text; an empty answer yields the default. Keywords, when
  // given, are a blank-separated list the host may offer as choices.
  virtual VkString getString(const VkString& prompt, int inputFlags = 0, const VkString& defaultValue = {},
                             const VkString& keywords = {}) = 0;
  // Asks for an integer; the host asks again until the answer is one.
  virtual int getInt(const VkString& prompt, int inputFlags = 0, int defaultValue = 0,
                     const VkString& keywords = {}) = 0;
  // Shows a text to the user as it stands.
  virtual void putString(const VkString& text) = 0;
};

class VkEdCommandContext : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkEdCommandContext);

 public:
  virtual VkEdUserIO* userIO() = 0;
  // The database the command works on (null when the host has none open).
  virtual VkRxObject* baseDatabase() = 0;
  // The command's outcome for whoever started it (a console host's exit
  // code): 0 done, else a code of the command's own results. A command that
  // reports none is done; a host that has no caller to tell ignores it.
  virtual void reportResult(int /*code*/) {}
};

// Flags of a command (VkEdCommand::flags()), or'ed.
// The command works without a database. Any other command works on one, and
// a host with no database open refuses to run it rather than let it ask its
// questions for nothing.
inline constexpr int kVkEdCommandRunsWithoutDatabase = 1;

class VkEdCommand : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkEdCommand);

 public:
  virtual const VkString groupName() const = 0;
  virtual const VkString globalName() const = 0;
  virtual const VkString localName() const { return globalName(); }
  virtual VkRxModule* module() const { return nullptr; }
  virtual int flags() const { return 0; }
  virtual void execute(VkEdCommandContext* context) = 0;
};
using VkEdCommandPtr = VkSmartPtr<VkEdCommand>;

class VkEdCommandStack : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkEdCommandStack);

 public:
  // Registers the command under (group name, global name); a pair that is
  // taken already throws VkError(eDuplicateKey).
  virtual void addCommand(VkEdCommand* command) = 0;
  // The command of that global name (case-insensitive), or null.
  virtual VkEdCommandPtr lookupCmd(const VkString& globalName) const = 0;
  // Removes the command registered under exactly this pair, if any.
  virtual void removeCmd(const VkString& groupName, const VkString& globalName) = 0;
  virtual void removeGroup(const VkString& groupName) = 0;
  // The registered commands in registration order.
  virtual std::vector<VkEdCommandPtr> commands() const = 0;
  // Runs the command of that global name; VkError(eCommandNotFound) when
  // there is none.
  void executeCommand(const VkString& globalName, VkEdCommandContext* context);
};

// The process's command stack.
VkEdCommandStack* vkedRegCmds();
