#pragma once
// The run driver: one export call's run from the options to a finished IFC
// model. It initialises the IFC library, takes the database (none: result
// 3), creates the IFC file and model of the schema FileVersion selects
// (3-7 IFC2X3, 9-10 IFC4, 11 IFC4X3; any other value: result 1), loads the
// XML property-set and quantity definitions for IFC4 and IFC4X3 when they
// are asked for, and runs the nine phases in order. Errors escape to the
// export operation.

#include <cstdint>

#include "dai/vk_ifc_host_services.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

class VkIfcExportImpl;

[[nodiscard]] std::uint32_t runExport(VkIfcExportImpl& exporter, const VkIfcHostAppServices& services);

// A new definition store of the folders of options PSDFolder (when common
// property sets are asked for) and QTOFolder (when base quantities are).
void loadPropertyDefinitions(VkIfcExportImpl& exporter, const VkIfcHostAppServices& services);

// The folder to read the definitions of a run from: the option's folder, but
// for an IFC4X3 run whose option is left at its default (an IFC4 folder) the
// IFC4X3 folder beside it.
VkString definitionFolderOf(const VkString& folder, const VkString& defaultFolder, std::int32_t fileVersion);

// A definition folder as the options give it: '/' and '\\' both separate
// folders, and a relative folder counts from the module's folder.
VkString resolveDefinitionFolder(const VkString& folder);

// Phases 2 to 6.
void exportSpatialElements();
void exportNonSpatialElements();
void exportCachedGroups();
void exportGrids();
void exportConnectors();

}  // namespace WQ_IFCEXPORT
