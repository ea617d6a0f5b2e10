#pragma once
// The file an export will write, checked before the export runs, so that a
// target that cannot be right is refused with a reason instead of being
// written somewhere unexpected or over something that must stay.

#include <cstdint>
#include <string>

// The file that option values IfcFilePath and FileType make (the module's
// naming rule). Throws HostError(kExitNotWritten) when that file would be
// a folder or hidden file without a name ("sub/" gives "sub/.ifc"), lies in
// a folder that does not exist, is a folder, or is the model file itself.
std::string checkedExportTarget(const std::string& ifcFilePath, std::int32_t fileType,
                                const std::string& modelFile);
