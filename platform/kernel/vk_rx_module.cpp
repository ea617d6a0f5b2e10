/*
 * Turns a plain module name into a running shared library and back. loadModule looks in m_modules
 * first; otherwise load picks the file and start checks its entry points, creates the module
 * object, lists it and runs initApp. Unloading takes the entry out of the list before stop runs
 * uninitApp, destroys the object and closes the library, in that order because the object's code
 * lives in the library.
 */
#include "kernel/vk_rx_module.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>

#include "kernel/vk_error.h"
#include "kernel/vk_rx_module_impl.h"
#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkRxModule, VkRxObject)
VK_RX_DEFINE_MEMBERS(VkRxDynamicLinker, VkRxObject)

VkString vkrxProgramFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without a readable link the current directory stands in, so the search list still has a first
  // folder.
  if (ec) return VkString(L".");
  return VkString::fromUtf8(exe.parent_path().string());
}

VkString vkrxModuleFilePath(void* systemHandle) {
  link_map* map = nullptr;
  // A null handle, a failed query or a link map without a name gives an empty string.
  if (!systemHandle || dlinfo(systemHandle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
  std::error_code ec;
  // weakly_canonical resolves links and dots even if the file has since gone; on an error the
  // loader's own spelling is returned.
  const auto full = std::filesystem::weakly_canonical(map->l_name, ec);
  return VkString::fromUtf8(ec ? std::string(map->l_name) : full.string());
}

namespace {

struct LoadedModule {
  VkString name;
  // The dlopen handle is kept here because creating the module object may clear the handle word
  // passed to it.
  void* library;
  VkRxModulePtr module;
};

class DynamicLinker : public VkRxDynamicLinker {
 public:
  // At the process's end nobody is left to hear of a module that fails to stop.
  ~DynamicLinker() override {
    try {
      unloadAll();
    } catch (...) {
    }
  }

  VkRxModulePtr loadModule(const VkString& name, bool silent) override {
    if (VkRxModulePtr m = getModule(name)) return m;
    try {
      return load(name);
    } catch (const VkError&) {
      // Silent mode swallows VkError from any step, initApp included; other exception types still
      // reach the caller.
      if (silent) return nullptr;
      throw;
    }
  }

  bool unloadModule(const VkString& name) override {
    for (auto it = m_modules.begin(); it != m_modules.end(); ++it) {
      if (it->name.iEquals(name)) {
        // The entry is moved out before stop runs, so a throwing uninitApp leaves the module
        // unlisted and no iterator is used after the list changes.
        LoadedModule m = std::move(*it);
        m_modules.erase(it);
        stop(m);
        return true;
      }
    }
    return false;
  }

  VkRxModulePtr getModule(const VkString& name) const override {
    for (const auto& m : m_modules) {
      if (m.name.iEquals(name)) return m.module;
    }
    return nullptr;
  }

  std::vector<VkString> loadedModules() const override {
    std::vector<VkString> names;
    for (const auto& m : m_modules) names.push_back(m.name);
    return names;
  }

  void unloadAll() override {
    // A module that fails to stop does not keep the others loaded; the
    // first failure is passed on once all had their turn.
    std::exception_ptr failure;
    // The list is read afresh on each turn, so an uninitApp that itself unloads modules does not
    // upset the loop.
    while (!m_modules.empty()) {
      LoadedModule m = std::move(m_modules.back());
      m_modules.pop_back();
      try {
        stop(m);
      } catch (...) {
        if (!failure) failure = std::current_exception();
      }
    }
    if (failure) std::rethrow_exception(failure);
  }

  std::vector<VkString> searchFolders() const override {
    std::vector<VkString> folders{vkrxProgramFolder()};
    if (const char* path = std::getenv("VK_MODULE_PATH")) {
      std::string_view rest(path);
      while (!rest.empty()) {
        // Empty pieces are skipped: "/a::/b" adds /a and /b after the program folder.
        const auto colon = rest.find(':');
        const auto piece = rest.substr(0, colon);
        if (!piece.empty()) folders.push_back(VkString::fromUtf8(piece));
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
      }
    }
    return folders;
  }

 private:
  VkRxModulePtr load(const VkString& name) {
    // A module name is a plain name, never a path: it picks a file inside
    // the module folders and nothing else.
    if (name.isEmpty() || name.findOneOf(L"/\\") != VkString::kNotFound || name == L"." || name == L"..") {
      throw VkError(eModuleNotFound, L"Invalid module name: \"" + name + L"\"");
    }
    const std::string fileName = "lib" + name.toUtf8() + ".so";
    VkString searched;
    for (const VkString& folder : searchFolders()) {
      const std::filesystem::path path = std::filesystem::path(folder.toUtf8()) / fileName;
      if (!searched.isEmpty()) searched += L", ";
      searched += folder;
      std::error_code ec;
      if (!std::filesystem::is_regular_file(path, ec)) continue;
      // The first folder holding the file decides: if loading fails there, later folders are not
      // tried. RTLD_NOW makes unresolved functions fail here instead of at their first call, and
      // RTLD_LOCAL keeps the entry points, named alike in every module, apart.
      void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!library) {
        throw VkError(eModuleNotFound, VkString::formatted(L"Module %ls could not be loaded from %s: %s",
                                                           name, path.c_str(), dlerror()));
      }
      return start(name, library, path);
    }
    throw VkError(eModuleNotFound, VkString::formatted(L"Module %ls not found (looked for %s in: %ls)", name,
                                                       fileName, searched));
  }

  VkRxModulePtr start(const VkString& name, void* library, const std::filesystem::path& path) {
    auto create = reinterpret_cast<VkRxCreateModuleFn>(dlsym(library, "vkrxCreateModuleObject"));
    auto version = reinterpret_cast<VkRxGetAPIVersionFn>(dlsym(library, "vkrxGetAPIVersion"));
    if (!create || !version) {
      dlclose(library);
      throw VkError(
          eModuleNotFound,
          VkString::formatted(L"%s is not a module: it lacks the module entry points", path.c_str()));
    }
    int v[4] = {0, 0, 0, 0};
    version(&v[0], &v[1], &v[2], &v[3]);
    // Only the major number must match: with 25 here, a module reporting 25.3 passes and one
    // reporting 24.12 is refused.
    if (v[0] != kVkApiVersion[0]) {
      dlclose(library);
      throw VkError(eModuleNotFound, VkString::formatted(L"Module %ls is built for API %d.%d.%d.%d, not %d.x",
                                                         name, v[0], v[1], v[2], v[3], kVkApiVersion[0]));
    }
    // A copy is passed because the entry point may set the word to null, while library is still
    // needed for dlclose.
    void* handle = library;
    VkRxModulePtr module(create(&handle));
    if (module.isNull()) {
      dlclose(library);
      throw VkError(eModuleNotFound, L"Module " + name + L" created no module object");
    }
    // Listed before initApp, so a request for the same name from inside initApp finds this entry
    // instead of starting the module again.
    m_modules.push_back({name, library, module});
    try {
      module->initApp();
    } catch (...) {
      m_modules.pop_back();
      module->deleteModule();
      // The object is already destroyed, so the pointer must forget it; otherwise its destructor
      // would call release on freed memory.
      module.detach();
      dlclose(library);
      throw;
    }
    return module;
  }

  // A module whose uninitApp throws stays in memory (its objects may still
  // be in use), but is no longer listed as loaded.
  static void stop(LoadedModule& m) {
    m.module->uninitApp();
    // The module object is destroyed by the module itself; the linker's
    // reference goes with it.
    m.module.detach()->deleteModule();
    // Comes last, since uninitApp and deleteModule run code from this library; when uninitApp
    // throws, this line is not reached.
    dlclose(m.library);
  }

  std::vector<LoadedModule> m_modules;
};

}  // namespace

VkRxDynamicLinker* vkrxDynamicLinker() {
  // Built on first use; its counting does nothing, so no smart pointer can delete it, and its
  // destructor unloads what remains at exit.
  static VkStaticRxObject<DynamicLinker> linker;
  return &linker;
}
