#pragma once
// The host-application services of the IFC library: the host makes IFC
// files through createDatabase and may override any operation. Also the
// library's start-up, shut-down and console print.

#include "dai/vk_ifc_file.h"
#include "kernel/vk_array.h"
#include "kernel/vk_string.h"

class VkDAIHostAppServicesBase : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkDAIHostAppServicesBase);

 public:
  // Appends the paths of the folder's files whose names match the mask
  // ('*' and '?', any case), sorted by name; appends nothing for a folder
  // that cannot be read. Subfolders are not searched.
  virtual void collectFilePathsInDirectory(const VkString& folder, const VkString& mask,
                                           VkArray<VkString>& paths) const;
};

class VkIfcHostAppServices : public VkDAIHostAppServicesBase {
  VK_RX_DECLARE_MEMBERS(VkIfcHostAppServices);

 public:
  // A new IFC file: 1 IFC2X3, 2 IFC4, 3 IFC4X3 (IFC4X3_ADD2); null for any
  // other selector.
  virtual VkIfcFilePtr createDatabase(int schema) const;
  // The code page of the narrow texts the host hands over. The library
  // treats every narrow text as UTF-8 whatever this answers.
  virtual VkCodePageId getCodePage() const { return kVkCpUtf8; }
};

// Start-up and shut-down of the library; both may be called more than once.
// The flags and the modeler kind are accepted for callers that pass them.
void vkIfcInitialize(bool initCDA = true, bool initGeomResource = true, int modelerType = 0);
void vkIfcUninitialize();
// True between vkIfcInitialize and vkIfcUninitialize.
bool vkIfcIsInitialized();

// The library's printf-like console print ("%ls" for wide texts), to
// standard output.
void vkdaiPrintConsoleString(const wchar_t* format, ...);
