#pragma once
// The host's side of an IFC export: the model file read into a database and
// an exporter of the module WQ_IfcExport.

#include <string>

#include "hv/vk_hv_database.h"
#include "ifctools/vk_ifc_export.h"

// The database of a model file; throws VkError naming the file and what is wrong.
VkSmartPtr<VkHvDatabase> readHostModel(const std::string& path);

// A new exporter of the module WQ_IfcExport (loaded by name).
WQ_IFCEXPORT::VkIfcExportPtr createHostExporter();
