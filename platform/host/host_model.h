#pragma once
// The host's side of the model and the module: a model file read into a
// database, and an exporter of the module WQ_IfcExport.

#include <string>
#include <string_view>

#include "hv/vk_hv_database.h"
#include "ifctools/vk_ifc_export.h"

// The database of a model file. Says on standard error how many elements
// were loaded and how long it took, so that the seconds a large model takes
// are explained. A file that cannot be read, that the reader refuses or that
// is no model file at all throws HostError(kExitNoDatabase) with the reason.
VkSmartPtr<VkHvDatabase> loadHostModel(const std::string& path, std::string_view verb);

// A new exporter of the module WQ_IfcExport (loaded by name).
WQ_IFCEXPORT::VkIfcExportPtr createHostExporter();
