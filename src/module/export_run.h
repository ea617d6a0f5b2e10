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

namespace WQ_IFCEXPORT {

class VkIfcExportImpl;

[[nodiscard]] std::uint32_t runExport(VkIfcExportImpl& exporter, const VkIfcHostAppServices& services);

// A new definition store of the folders of options PSDFolder (when common
// property sets are asked for) and QTOFolder (when base quantities are).
void loadPropertyDefinitions(VkIfcExportImpl& exporter, const VkIfcHostAppServices& services);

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
