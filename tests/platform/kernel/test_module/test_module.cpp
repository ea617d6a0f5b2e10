// A module for the tests of the dynamic linker and the host: it registers the
// command "TestAsk", which asks two questions, "TestResult", which reports
// the number it is given as its result (both run without a database), and
// "TestDatabase", which works on a database and says of which class the one
// it was given is; it counts how often it was started and stopped, and can be
// told to fail when it is stopped.

#include <array>

#include "kernel/vk_ed_command.h"
#include "kernel/vk_rx_module_impl.h"
#include "kernel/vk_rx_object_impl.h"

namespace {

int g_initCount = 0;
int g_uninitCount = 0;
bool g_refuseToStop = false;

class TestAskCommand : public VkEdCommand {
 public:
  const VkString groupName() const override { return L"TESTS"; }
  const VkString globalName() const override { return L"TestAsk"; }
  int flags() const override { return kVkEdCommandRunsWithoutDatabase; }
  void execute(VkEdCommandContext* context) override {
    VkEdUserIO* io = context->userIO();
    const VkString name = io->getString(L"Your name:");
    const int age = io->getInt(L"Your age:");
    io->putString(VkString::formatted(L"Hello %ls, %d\n", name, age));
  }
};

class TestResultCommand : public VkEdCommand {
 public:
  const VkString groupName() const override { return L"TESTS"; }
  const VkString globalName() const override { return L"TestResult"; }
  int flags() const override { return kVkEdCommandRunsWithoutDatabase; }
  void execute(VkEdCommandContext* context) override {
    context->reportResult(context->userIO()->getInt(L"Result:"));
  }
};

class TestDatabaseCommand : public VkEdCommand {
 public:
  const VkString groupName() const override { return L"TESTS"; }
  const VkString globalName() const override { return L"TestDatabase"; }
  void execute(VkEdCommandContext* context) override {
    const VkRxObject* database = context->baseDatabase();
    context->userIO()->putString(L"database: " + (database ? database->isA()->name() : VkString(L"none")) +
                                 L"\n");
  }
};

class TestModule : public VkRxModule {
 public:
  void initApp() override {
    ++g_initCount;
    for (VkEdCommand* command : commands()) vkedRegCmds()->addCommand(command);
  }
  void uninitApp() override {
    ++g_uninitCount;
    for (const VkEdCommand* command : commands())
      vkedRegCmds()->removeCmd(command->groupName(), command->globalName());
    if (g_refuseToStop) throw VkError(eNotApplicable, L"VkTestModule refuses to stop");
  }

 private:
  std::array<VkEdCommand*, 3> commands() { return {&m_ask, &m_result, &m_database}; }

  VkStaticRxObject<TestAskCommand> m_ask;
  VkStaticRxObject<TestResultCommand> m_result;
  VkStaticRxObject<TestDatabaseCommand> m_database;
};

}  // namespace

VK_RX_IMPLEMENT_MODULE(TestModule)

extern "C" __attribute__((visibility("default"))) void vkTestModuleCounts(int* init, int* uninit) {
  *init = g_initCount;
  *uninit = g_uninitCount;
}

extern "C" __attribute__((visibility("default"))) void vkTestModuleRefuseToStop(bool refuse) {
  g_refuseToStop = refuse;
}
