/*
 * Exercises the one command stack of the process by adding commands, then looking them up, running
 * and removing them by name. The commands are local objects and the stack is handed their
 * addresses, so a guard takes each one out before it is destroyed. The exact count in the first
 * test relies on this, since a command left behind by another test would change it.
 */
#include <gtest/gtest.h>

#include "kernel/vk_ed_command.h"
#include "kernel/vk_rx_object_impl.h"

namespace {

class NamedCommand : public VkEdCommand {
 public:
  NamedCommand(const wchar_t* group, const wchar_t* name) : m_group(group), m_name(name) {}
  const VkString groupName() const override { return m_group; }
  const VkString globalName() const override { return m_name; }
  void execute(VkEdCommandContext*) override { ++runs; }
  int runs = 0;

 private:
  VkString m_group, m_name;
};

// A command registered for the length of a test.
class Registered {
 public:
  Registered(const wchar_t* group, const wchar_t* name) : command(group, name) {
    vkedRegCmds()->addCommand(&command);
  }
  // The test may already have removed the pair by hand, as it does with exportIfc, so removeCmd()
  // has to accept a pair that is no longer there.
  ~Registered() { vkedRegCmds()->removeCmd(command.groupName(), command.globalName()); }
  VkStaticRxObject<NamedCommand> command;
};

TEST(VkEdCommandStack, RemovesOnlyThePairAskedFor) {
  Registered exportIfc(L"EXPORTS", L"IfcExport");
  Registered exportOther(L"EXPORTS", L"OtherExport");
  Registered otherGroup(L"TOOLS", L"IfcExport2");
  VkEdCommandStack* stack = vkedRegCmds();

  stack->removeCmd(L"TOOLS", L"IfcExport");  // wrong group: nothing happens
  EXPECT_EQ(stack->commands().size(), 3u);
  stack->removeCmd(L"EXPORTS", L"IfcExport");
  EXPECT_TRUE(stack->lookupCmd(L"IfcExport").isNull());
  EXPECT_FALSE(stack->lookupCmd(L"OtherExport").isNull());
  EXPECT_FALSE(stack->lookupCmd(L"IfcExport2").isNull());
}

TEST(VkEdCommandStack, LookupIgnoresCaseAndDuplicatesAreRefused) {
  Registered cmd(L"EXPORTS", L"IfcExport");
  VkStaticRxObject<NamedCommand> twin(L"EXPORTS", L"IfcExport");
  EXPECT_THROW(vkedRegCmds()->addCommand(&twin), VkError);
  vkedRegCmds()->executeCommand(L"ifcexport", nullptr);
  // The count belongs to the first command, so it shows that the refused twin did not take its
  // place.
  EXPECT_EQ(cmd.command.runs, 1);
  try {
    vkedRegCmds()->executeCommand(L"Nope", nullptr);
    FAIL();
  } catch (const VkError& e) {
    EXPECT_EQ(e.code(), eCommandNotFound);
  }
}

}  // namespace
