/*
 * Loads real shared libraries through the dynamic linker and checks when a module is started,
 * shared, stopped or refused. Loading a name twice yields the same module object, and unloading it
 * stops the module, which takes its commands off the command stack. The start and stop counters
 * and the switch that makes stopping fail live inside the library, so the tests reach them with
 * dlsym. The linker is shared by the whole process, and the tests that load the test module unload
 * it again.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "kernel/vk_ed_command.h"
#include "kernel/vk_error.h"
#include "kernel/vk_rx_module.h"

namespace {

using CountsFn = void (*)(int*, int*);

TEST(VkRxDynamicLinker, LoadsByNameStartsOnceAndStopsAtUnload) {
  VkRxDynamicLinker* linker = vkrxDynamicLinker();
  VkRxModulePtr first = linker->loadModule(L"VkTestModule");
  ASSERT_FALSE(first.isNull());
  VkRxModulePtr second = linker->loadModule(L"VkTestModule");
  EXPECT_EQ(first.get(), second.get());
  EXPECT_TRUE(first->moduleName().endsWith(L"libVkTestModule.so"));

  // Pin the library so that its counters can still be read after unloading.
  void* pinned = dlopen(first->moduleName().toUtf8().c_str(), RTLD_NOW | RTLD_NOLOAD);
  // RTLD_NOLOAD loads nothing: it gives a handle only for a library that is already in the
  // process, so null would mean that moduleName() is not the path it was loaded from.
  ASSERT_NE(pinned, nullptr);
  auto counts = reinterpret_cast<CountsFn>(dlsym(pinned, "vkTestModuleCounts"));
  ASSERT_NE(counts, nullptr);
  int init = 0, uninit = 0;
  counts(&init, &uninit);
  EXPECT_EQ(init, 1);
  EXPECT_EQ(uninit, 0);
  EXPECT_FALSE(vkedRegCmds()->lookupCmd(L"TestAsk").isNull());

  // References must be given back before the module goes.
  first.release();
  second.release();
  EXPECT_TRUE(linker->unloadModule(L"VkTestModule"));
  counts(&init, &uninit);
  EXPECT_EQ(uninit, 1);
  EXPECT_TRUE(vkedRegCmds()->lookupCmd(L"TestAsk").isNull());
  // The pin is a hold of the test's own and does not count for the linker, which no longer has a
  // module of this name.
  EXPECT_FALSE(linker->unloadModule(L"VkTestModule"));
  dlclose(pinned);
}

TEST(VkRxDynamicLinker, AModuleThatFailsToStopKeepsNoOtherLoaded) {
  VkRxDynamicLinker* linker = vkrxDynamicLinker();
  ASSERT_TRUE(linker->loadModule(L"WQ_ExportUtils"));
  ASSERT_TRUE(linker->loadModule(L"VkTestModule"));  // stopped first, being the last loaded
  // This hold keeps the library mapped through unloadAll(), so that refuse can still be called
  // afterwards. It also keeps the switch set, which is why it must be turned off before the module
  // is unloaded again.
  void* library =
      dlopen(linker->getModule(L"VkTestModule")->moduleName().toUtf8().c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr);
  const auto refuse = reinterpret_cast<void (*)(bool)>(dlsym(library, "vkTestModuleRefuseToStop"));
  ASSERT_NE(refuse, nullptr);
  refuse(true);
  try {
    // The test module throws while it is being stopped, with the other module still to go. The
    // linker has to finish the rest before it passes the error on, as the empty list below shows.
    linker->unloadAll();
    FAIL() << "the refusal was not passed on";
  } catch (const VkError& e) {
    EXPECT_NE(e.description().find(L"refuses to stop"), VkString::kNotFound);
  }
  EXPECT_TRUE(linker->loadedModules().empty());
  refuse(false);
  // It can be loaded and stopped again.
  ASSERT_TRUE(linker->loadModule(L"VkTestModule"));
  EXPECT_TRUE(linker->unloadModule(L"VkTestModule"));
  dlclose(library);
}

TEST(VkRxDynamicLinker, AMissingModuleNamesItselfAndTheFoldersSearched) {
  try {
    vkrxDynamicLinker()->loadModule(L"NoSuchModule");
    FAIL();
  } catch (const VkError& e) {
    EXPECT_EQ(e.code(), eModuleNotFound);
    EXPECT_NE(e.description().find(L"libNoSuchModule.so"), VkString::kNotFound);
    EXPECT_NE(e.description().find(vkrxProgramFolder()), VkString::kNotFound);
  }
  // With true as the second argument a missing module gives a null pointer instead of an
  // exception.
  EXPECT_TRUE(vkrxDynamicLinker()->loadModule(L"NoSuchModule", true).isNull());
}

TEST(VkRxDynamicLinker, ANameThatIsAPathIsRefused) {
  for (const wchar_t* name : {L"../VkTestModule", L"/tmp/x", L"..", L""}) {
    EXPECT_THROW(vkrxDynamicLinker()->loadModule(name), VkError) << VkString(name).toUtf8();
  }
}

}  // namespace
