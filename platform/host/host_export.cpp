#include <iostream>

#include "host/host_commands.h"
#include "host/host_exporter.h"
#include "host/host_option_text.h"
#include "kernel/vk_error.h"

namespace {

using WQ_IFCEXPORT::VkIfcExportPtr;

struct ExportRequest {
  std::string model;
  std::vector<std::string> assignments;
  std::string output;
};

// Parses the arguments; an empty model name means they were wrong (and said so).
ExportRequest parseExportArgs(const HostArgs& args) {
  ExportRequest request;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--option" || a == "--output") {
      if (++i == args.size()) {
        std::cerr << "vkhost export: " << a << " needs a value\n";
        return {};
      }
      if (a == "--option") {
        request.assignments.push_back(args[i]);
      } else {
        request.output = args[i];
      }
    } else if (a.starts_with("--")) {
      std::cerr << "vkhost export: unknown option " << a << "\n";
      return {};
    } else if (request.model.empty()) {
      request.model = a;
    } else {
      std::cerr << "vkhost export: one model at a time (got " << request.model << " and " << a << ")\n";
      return {};
    }
  }
  if (request.model.empty()) std::cerr << "vkhost export: which model file? (vkhost --help)\n";
  return request;
}

VkString textOption(VkRxDictionary& options, const wchar_t* key) {
  return VkSmartPtr<VkRxVariant>(options.getAt(key).get())->getString();
}

}  // namespace

int hostExport(const HostArgs& args) {
  const ExportRequest request = parseExportArgs(args);
  if (request.model.empty()) return kExitUsage;

  const VkSmartPtr<VkHvDatabase> database = readHostModel(request.model);
  const VkIfcExportPtr exporter = createHostExporter();
  const VkRxDictionaryPtr options = exporter->properties();
  options->putAt(L"Database", database.get());
  try {
    for (const std::string& assignment : request.assignments) setOptionFromText(*options, assignment);
    if (!request.output.empty()) setOptionFromText(*options, "IfcFilePath=" + request.output);
  } catch (const VkError& e) {
    std::cerr << "vkhost export: " << e.description().toUtf8() << "\n";
    return kExitUsage;
  }
  // Without a target the file goes beside the model file.
  if (textOption(*options, L"IfcFilePath").isEmpty())
    setOptionFromText(*options, "IfcFilePath=" + request.model);

  const std::uint32_t result = exporter->exportAndWriteFile(true);
  if (result == WQ_IFCEXPORT::VkIfcExport::kSuccess) {
    const auto fileType = VkSmartPtr<VkRxVariant>(options->getAt(L"FileType").get())->getInt8();
    std::cout << "vkhost export: wrote "
              << WQ_IFCEXPORT::vkIfcExportFileName(textOption(*options, L"IfcFilePath"), fileType).toUtf8()
              << "\n";
  }
  return static_cast<int>(result);
}

int hostOptions(const HostArgs& args) {
  if (!args.empty()) {
    std::cerr << "vkhost options: takes no arguments\n";
    return kExitUsage;
  }
  const VkRxDictionaryPtr options = createHostExporter()->properties();
  for (VkRxDictionaryIteratorPtr it = options->newIterator(); !it->done(); it->next()) {
    std::cout << it->getKey().toUtf8() << "\t" << optionKind(it->object()) << "\t"
              << describeOptionValue(it->object()) << "\n";
  }
  return 0;
}
