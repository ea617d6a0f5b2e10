#pragma once
// The STEP header of the run's IFC file: FILE_DESCRIPTION with the view
// definition of FileVersion, FILE_NAME with the project name, the time of
// the export, the author, organization and authorization, and FILE_SCHEMA
// with the model's schema. Empty texts are left out.

#include <cstdint>

#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

class VkIfcExportImpl;

// Errors: a file without header section (eNotThatKindOfClass), a project
// information that is not an element (VkError_NotThatKindOfClass).
void writeFileHeader(VkIfcExportImpl& exporter);

// The view definition written into FILE_DESCRIPTION for a FileVersion.
VkAnsiString viewDefinition(std::int32_t fileVersion, bool baseQuantities);

}  // namespace WQ_IFCEXPORT
