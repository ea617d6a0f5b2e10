#pragma once
// Helpers shared by the tests of the IFC data-access library: files of each
// schema, instances made and appended in one call, the STEP text of a model,
// and a small but complete building model for every schema.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dai/vk_dai_instance.h"
#include "dai/vk_ifc_file.h"
#include "dai/vk_ifc_host_services.h"

namespace VkDAI::test {

inline constexpr SchemaId kAllSchemas[] = {kIfc2x3, kIfc4, kIfc4x3};

VkIfcFilePtr newFile(SchemaId schema);

// One attribute of an instance under construction, by name.
using Attr = std::pair<const char*, VkRxValue>;

// Creates the entity, writes the attributes (each must be accepted) and
// appends it.
VkDAIObjectId add(Model& model, const char* entity, const std::vector<Attr>& attributes = {});

// The STEP text of the file (written to memory).
std::string stepText(VkIfcFile& file);
// The record of one instance without "#n=" and ";" ("IFCWALL('...',...)").
std::string recordOf(VkIfcFile& file, const VkDAIObjectId& id);

// A building with a project, units, contexts, site, building, storey, a wall
// with an extruded body and a property set, valid in the given schema. Texts
// hold a quote, a backslash, a German umlaut and a Japanese character.
struct BuildingModel {
  VkDAIObjectId project, site, building, storey, wall, wallPlacement, storeyPlacement, propertySet;
};
BuildingModel buildBuilding(VkIfcFile& file);

std::string readFileText(const std::string& path);
// A fresh empty folder under the system's temporary folder.
std::string tempFolder(const std::string& name);
// The names of the files in a folder, sorted: what a write left there.
std::vector<std::string> folderContents(const std::string& folder);

}  // namespace VkDAI::test
