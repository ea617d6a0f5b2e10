/*
 * Runs the IfcExport command the way a host program would: the module is loaded, the registered
 * command is looked up by name and executed with a context that supplies scripted answers. Checked
 * are the early end on an empty file name and where messages go during and after the command.
 */
#include <gtest/gtest.h>

#include "ifctools/vk_ifc_export.h"
#include "kernel/vk_rx_module.h"
#include "kernel/vk_rx_object_impl.h"
#include "scripted_user_io.h"

using namespace WQ_IFCEXPORT;

namespace {

class ScriptedContext : public VkEdCommandContext {
 public:
  explicit ScriptedContext(ScriptedUserIO& io) : m_io(io) {}
  VkEdUserIO* userIO() override { return &m_io; }
  // Without a database the export ends early, so no file is written.
  VkRxObject* baseDatabase() override { return nullptr; }
  // The context lives on the stack of runCommand, so reference counting must not delete it.
  void addRef() override {}
  void release() override {}

 private:
  ScriptedUserIO& m_io;
};

// The command as the loaded module registered it, run with the answers.
std::vector<std::wstring> runCommand(ScriptedUserIO& io) {
  ScriptedContext context(io);
  vkedRegCmds()->executeCommand(L"IfcExport", &context);
  return io.prompts;
}

class IfcExportCommandTest : public ::testing::Test {
 protected:
  // Loading registers the command, so it has to happen before runCommand.
  void SetUp() override { vkrxDynamicLinker()->loadModule(L"WQ_IfcExport"); }
  void TearDown() override { vkrxDynamicLinker()->unloadAll(); }
};

TEST_F(IfcExportCommandTest, AnEmptyFileNameEndsTheCommandAtOnce) {
  ScriptedUserIO io({L""});
  EXPECT_EQ(runCommand(io), std::vector<std::wstring>{L"Enter file name:"});
  EXPECT_TRUE(io.shown.empty());
}

TEST_F(IfcExportCommandTest, ItsMessagesGoToTheCommandOutputOnlyWhileItRuns) {
  ScriptedUserIO io({L"/nonexistent/house", L"1", L"n"});
  EXPECT_EQ(runCommand(io).size(), 3u);
  // No database: the export only says how long it took.
  EXPECT_TRUE(io.shown.starts_with(L"Export time:")) << VkString(io.shown).toUtf8();

  // The script ends after the version answer, so the question that follows cancels the command.
  ScriptedUserIO cancelled({L"house", L"1"});
  try {
    runCommand(cancelled);
    FAIL() << "not cancelled";
  } catch (const VkError& e) {
    EXPECT_EQ(e.code(), eUserCancelled);
  }
  // After the command, cancelled or not, an export prints elsewhere.
  const IfcExportModulePtr module(vkrxDynamicLinker()->getModule(L"WQ_IfcExport").get());
  module->createExporter()->exportAndWriteFile(false);
  EXPECT_TRUE(cancelled.shown.empty());
}

}  // namespace
