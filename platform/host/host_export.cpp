#include <iostream>

#include "host/host_command_line.h"
#include "host/host_exit.h"
#include "host/host_export_target.h"
#include "host/host_model.h"
#include "host/host_option_text.h"
#include "host/host_verbs.h"
#include "kernel/vk_error.h"

namespace {

using WQ_IFCEXPORT::VkIfcExportPtr;

VkSmartPtr<VkRxVariant> option(VkRxDictionary& options, const wchar_t* key) {
  return VkSmartPtr<VkRxVariant>(options.getAt(key).get());
}

// Sets the options of the command line; the last word on the target is
// --output, and without any the file goes beside the model file.
void setOptions(VkRxDictionary& options, const ExportRequest& request) {
  try {
    for (const std::string& assignment : request.assignments) setOptionFromText(options, assignment);
    if (!request.output.empty()) setOptionFromText(options, "IfcFilePath=" + request.output);
    if (option(options, L"IfcFilePath")->getString().isEmpty()) {
      setOptionFromText(options, "IfcFilePath=" + request.model);
    }
  } catch (const VkError& e) {
    throw HostError(kExitUsage, e.description().toUtf8());
  }
}

}  // namespace

// The options are checked before the model is read: a typo should not wait
// for a large model to load. The target is checked once the model has been
// read, so that a model that cannot be read is said to be so first.
int hostExport(const ExportRequest& request) {
  const VkIfcExportPtr exporter = createHostExporter();
  const VkRxDictionaryPtr options = exporter->properties();
  setOptions(*options, request);
  const VkSmartPtr<VkHvDatabase> database = loadHostModel(request.model, ExportRequest::kVerb);
  const std::string target = checkedExportTarget(option(*options, L"IfcFilePath")->getString().toUtf8(),
                                                 option(*options, L"FileType")->getInt8(), request.model);
  options->putAt(L"Database", database.get());
  const std::uint32_t result = exporter->exportAndWriteFile(true);
  if (result == WQ_IFCEXPORT::VkIfcExport::kSuccess) std::cout << "vkhost export: wrote " << target << "\n";
  return static_cast<int>(result);
}

int hostOptions(const OptionsRequest&) {
  const VkRxDictionaryPtr options = createHostExporter()->properties();
  for (VkRxDictionaryIteratorPtr it = options->newIterator(); !it->done(); it->next()) {
    std::cout << it->getKey().toUtf8() << "\t" << optionKind(it->object()) << "\t"
              << describeOptionValue(it->object()) << "\n";
  }
  return kExitDone;
}
