#include "host/host_export_target.h"

#include <filesystem>

#include "host/host_exit.h"
#include "ifctools/vk_ifc_export.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void refuse(const std::string& why) {
  throw HostError(kExitNotWritten, why);
}

}  // namespace

std::string checkedExportTarget(const std::string& ifcFilePath, std::int32_t fileType,
                                const std::string& modelFile) {
  const std::string target =
      WQ_IFCEXPORT::vkIfcExportFileName(VkString::fromUtf8(ifcFilePath), fileType).toUtf8();
  const fs::path file(target);
  // The name rule replaces the extension of the last component: a path that
  // ends in a folder, or in a name that is all extension (".hidden"), would
  // leave a file that is nothing but the new extension.
  const fs::path given = fs::path(ifcFilePath).filename();
  const std::string extensionAlone = WQ_IFCEXPORT::vkIfcExportFileName(VkString(), fileType).toUtf8();
  if (given.empty() || given == "." || given == "..") {
    refuse("target " + ifcFilePath + " is a folder, not a file name: add the file's name (" +
           (fs::path(ifcFilePath) / "NAME").lexically_normal().string() + ")");
  }
  if (file.filename() == extensionAlone) {
    refuse("target " + ifcFilePath + " has no name before its extension: the file would be " + target);
  }
  std::error_code error;
  if (fs::is_directory(file, error)) refuse("target " + target + " is a folder");
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (!fs::exists(folder, error))
    refuse("the folder " + folder.string() + " does not exist (target " + target + ")");
  if (!fs::is_directory(folder, error)) refuse(folder.string() + " is not a folder (target " + target + ")");
  if (fs::exists(file, error) && fs::equivalent(file, modelFile, error)) {
    refuse("target " + target + " is the model file being read; give another file with --output");
  }
  return target;
}
