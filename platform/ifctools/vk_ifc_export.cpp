/*
 * Supplies the runtime class members of the export interfaces and derives the output file name.
 */
#include "ifctools/vk_ifc_export.h"

namespace WQ_IFCEXPORT {

VK_RX_DEFINE_MEMBERS(VkIfcExport, VkRxObject)
VK_RX_DEFINE_MEMBERS(IfcExportModule, VkRxModule)

VkString vkIfcExportFileName(const VkString& path, std::int32_t fileType) {
  static const wchar_t* const kExtensions[] = {L".ifc", L".ifcxml", L".ifczip", L".h5"};
  const std::size_t componentStart = path.str().find_last_of(L"/\\") + 1;  // 0 without a separator
  // A dot before the last component belongs to a folder: "out.d/model" with type 1 becomes
  // "out.d/model.ifc".
  const std::size_t dot = path.str().rfind(L'.');
  VkString name = dot != std::wstring::npos && dot >= componentStart ? path.left(dot) : path;
  if (fileType >= 1 && fileType <= 4) name += kExtensions[fileType - 1];
  return name;
}

}  // namespace WQ_IFCEXPORT
