#pragma once
// Run-time extension modules. A module is a shared library "lib<Name>.so"
// that exports two C functions:
//
//   VkRxModule* vkrxCreateModuleObject(void** systemHandle);
//   int vkrxGetAPIVersion(int* major, int* minor, int* build, int* revision);
//
// The dynamic linker loads a module by name from the module folder (the
// folder of the running program) and then from each folder of the
// VK_MODULE_PATH environment variable (':'-separated), creates its module
// object, starts it once (initApp) and keeps it until it is unloaded
// (uninitApp, deleteModule). Modules still loaded at the end are unloaded in
// the reverse order of loading.

#include <vector>

#include "kernel/vk_rx_object.h"
#include "kernel/vk_string.h"

class VkRxModule : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkRxModule);

 public:
  virtual void initApp() = 0;
  virtual void uninitApp() = 0;
  // The full path of the module's file.
  virtual VkString moduleName() const = 0;
  // The operating system's handle of the module's file.
  virtual void* sysData() = 0;
  // Destroys the module object; the linker calls it once, after uninitApp.
  virtual void deleteModule() = 0;
};
using VkRxModulePtr = VkSmartPtr<VkRxModule>;

extern "C" {
using VkRxCreateModuleFn = VkRxModule* (*)(void** systemHandle);
using VkRxGetAPIVersionFn = int (*)(int* major, int* minor, int* build, int* revision);
}

// The platform API version that modules are built for.
inline constexpr int kVkApiVersion[4] = {25, 12, 0, 0};

class VkRxDynamicLinker : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkRxDynamicLinker);

 public:
  // The module of that name, loaded and started if it was not loaded yet.
  // A module that cannot be found or loaded throws VkError(eModuleNotFound)
  // naming the module and the folders searched, unless silent is true, in
  // which case the result is null.
  virtual VkRxModulePtr loadModule(const VkString& name, bool silent = false) = 0;
  // Stops and unloads the module; false when it is not loaded.
  virtual bool unloadModule(const VkString& name) = 0;
  virtual VkRxModulePtr getModule(const VkString& name) const = 0;
  // Names of the loaded modules in loading order.
  virtual std::vector<VkString> loadedModules() const = 0;
  // Unloads every module, the last loaded first. A module whose uninitApp
  // throws is left in memory but unlisted; the others are still unloaded and
  // the first failure is thrown at the end.
  virtual void unloadAll() = 0;
  // The folders searched for a module, in order.
  virtual std::vector<VkString> searchFolders() const = 0;
};

// The process's dynamic linker.
VkRxDynamicLinker* vkrxDynamicLinker();

// Folder of the running program's executable file.
VkString vkrxProgramFolder();
