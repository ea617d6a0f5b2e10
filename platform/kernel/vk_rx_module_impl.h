#pragma once
// The module template and the two entry points every module exports.
//
// VkRxModuleImpl<T> is the concrete module object of a module class T: it
// keeps the operating system's handle of the module's file, counts references
// without ever deleting itself on release (the dynamic linker ends its life
// through deleteModule), and reports the module file's path.
//
// VK_RX_IMPLEMENT_MODULE(T) defines, in one source file of the module, the
// process-wide module pointer and the exported entry points:
// vkrxCreateModuleObject returns the existing object when there is one and
// leaves the handle word untouched; otherwise it creates the object with the
// handle from the word, stores it, sets the word to 0 and returns it.
// vkrxGetAPIVersion reports the platform API version the module was built for.

#include <atomic>

#include "kernel/vk_rx_module.h"

// Path of the shared library behind a handle returned by the dynamic loader.
VkString vkrxModuleFilePath(void* systemHandle);

template <class T>
class VkRxModuleImpl : public T {
 public:
  VkRxModuleImpl(void* systemHandle, VkRxModuleImpl** processWidePointer)
      : m_handle(systemHandle), m_processWidePointer(processWidePointer) {}

  void addRef() override { m_refs.fetch_add(1, std::memory_order_relaxed); }
  void release() override { m_refs.fetch_sub(1, std::memory_order_acq_rel); }
  long numRefs() const override { return m_refs.load(std::memory_order_relaxed); }

  void* sysData() override { return m_handle; }
  VkString moduleName() const override { return vkrxModuleFilePath(m_handle); }
  void deleteModule() override {
    *m_processWidePointer = nullptr;
    delete this;
  }

 private:
  std::atomic<long> m_refs{0};
  void* m_handle;
  VkRxModuleImpl** m_processWidePointer;
};

#define VK_RX_IMPLEMENT_MODULE(ModuleClass)                                                            \
  namespace {                                                                                          \
  VkRxModuleImpl<ModuleClass>* g_moduleObject = nullptr;                                               \
  }                                                                                                    \
  extern "C" __attribute__((visibility("default"))) VkRxModule* vkrxCreateModuleObject(                \
      void** systemHandle) {                                                                           \
    if (!g_moduleObject) {                                                                             \
      g_moduleObject = new VkRxModuleImpl<ModuleClass>(*systemHandle, &g_moduleObject);                \
      *systemHandle = nullptr;                                                                         \
    }                                                                                                  \
    return g_moduleObject;                                                                             \
  }                                                                                                    \
  extern "C" __attribute__((visibility("default"))) int vkrxGetAPIVersion(int* major, int* minor,      \
                                                                          int* build, int* revision) { \
    *major = kVkApiVersion[0];                                                                         \
    *minor = kVkApiVersion[1];                                                                         \
    *build = kVkApiVersion[2];                                                                         \
    *revision = kVkApiVersion[3];                                                                      \
    return 0;                                                                                          \
  }
