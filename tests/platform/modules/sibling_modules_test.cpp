// The two sibling modules load by name, start and stop cleanly, and can be
// loaded again after an unload; the label utilities are there exactly while
// their module is loaded.

#include <gtest/gtest.h>

#include "hv/vk_hv_label_utils_pe.h"
#include "hv/vk_hv_object.h"
#include "kernel/vk_rx_module.h"

namespace {

// The extension is looked up on the class descriptor at each call, so the result follows what is
// registered there at that moment; the tests expect a null pointer while the module is out.
VkHvLabelUtilsPEPtr labelUtils() {
  return VkHvLabelUtilsPE::cast(VkHvObject::desc()->getX(VkHvLabelUtilsPE::desc()).get());
}

TEST(SiblingModules, LoadStartStopAndLoadAgain) {
  VkRxDynamicLinker* linker = vkrxDynamicLinker();
  for (const wchar_t* name : {L"WQ_ExportUtils", L"WQ_ExLabelUtils"}) {
    // The second round shows that an unload leaves nothing that stops the same name from loading
    // again.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(VkString(name).toUtf8() + " round " + std::to_string(round));
      VkRxModulePtr module = linker->loadModule(name);
      ASSERT_TRUE(module);
      EXPECT_TRUE(module->moduleName().endsWith(VkString(L"lib") + name + L".so"));
      // The test gives up its own reference before asking the linker to unload.
      module.release();
      EXPECT_TRUE(linker->unloadModule(name));
      EXPECT_TRUE(linker->getModule(name).isNull());
    }
  }
}

TEST(SiblingModules, LabelUtilitiesAnswerWhileTheirModuleIsLoaded) {
  EXPECT_TRUE(labelUtils().isNull());
  ASSERT_TRUE(vkrxDynamicLinker()->loadModule(L"WQ_ExLabelUtils"));
  {
    // The block ends the life of this pointer before the unload below, so no object of the module
    // is held past it.
    const VkHvLabelUtilsPEPtr labels = labelUtils();
    ASSERT_TRUE(labels);
    EXPECT_EQ(labels->getLabelFor(VkHv::BuiltInCategory::kWalls), VkString(L"Walls"));
    // A value cast from -1 has no label and must give an empty string.
    EXPECT_TRUE(labels->getLabelFor(static_cast<VkHv::BuiltInCategory::Enum>(-1)).isEmpty());
    EXPECT_EQ(labels->getLabelFor(VkHv::MEPSystemClassification::kSupplyAir), VkString(L"Supply Air"));
    EXPECT_TRUE(labels->getLabelFor(static_cast<VkHv::MEPSystemClassification::Enum>(-1)).isEmpty());
  }
  EXPECT_TRUE(vkrxDynamicLinker()->unloadModule(L"WQ_ExLabelUtils"));
  EXPECT_TRUE(labelUtils().isNull());
}

}  // namespace
