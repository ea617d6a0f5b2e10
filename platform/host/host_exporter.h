#pragma once
// The host's side of an IFC export: the model file read into a database, an
// exporter of the module WQ_IfcExport, and option values given as texts on
// the command line, checked against the kind of each option.

#include <string>

#include "hv/vk_hv_database.h"
#include "ifctools/vk_ifc_export.h"
#include "kernel/vk_variant.h"

// The database of a model file; throws VkError naming the file and what is wrong.
VkSmartPtr<VkHvDatabase> readHostModel(const std::string& path);

// A new exporter of the module WQ_IfcExport (loaded by name).
WQ_IFCEXPORT::VkIfcExportPtr createHostExporter();

// The kind of an option as its current value shows it ("flag", "text", ...).
std::string optionKind(const VkRxObjectPtr& value);
// The value for listings: texts in quotes, lists separated by ';'.
std::string describeOptionValue(const VkRxObjectPtr& value);

// Sets "Key=Value" on the options. Throws VkError(eInvalidInput) with a
// message naming the key for an unknown key, a malformed assignment, the
// Database option (which the model file sets) or a value the option's kind
// does not accept.
void setOptionFromText(VkRxDictionary& options, const std::string& assignment);
