#include "module/ifc_export_command.h"

#include "ifctools/vk_ifc_export.h"
#include "kernel/vk_variant.h"
#include "module/command_questions.h"
#include "module/ifc_export_module.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

namespace {

// Sends the export's messages to the command's output for as long as it
// lives, also when a question is cancelled or an error leaves the command.
class CommandOutputScope {
 public:
  explicit CommandOutputScope(VkEdCommandContext* context) {
    setCommandContext(context);
    setMessageCallback(logToCommandOutput);
  }
  ~CommandOutputScope() {
    setCommandContext(nullptr);
    setMessageCallback(nullptr);
  }
  CommandOutputScope(const CommandOutputScope&) = delete;
  CommandOutputScope& operator=(const CommandOutputScope&) = delete;
};

}  // namespace

const VkString IfcExportCommand::groupName() const {
  return L"EXPORTS";
}
const VkString IfcExportCommand::globalName() const {
  return L"IfcExport";
}

void IfcExportCommand::execute(VkEdCommandContext* context) {
  VkEdUserIO& io = *context->userIO();
  const VkString fileName = io.getString(L"Enter file name:", 1, VkString(), VkString());
  // Whoever started the command learns the export's result: nothing written
  // without a file name or an exporter.
  if (fileName.isEmpty()) return context->reportResult(VkIfcExport::kBadFile);

  const CommandOutputScope output(context);
  const VkIfcExportPtr exporter = loadExporter();
  if (exporter.isNull()) return context->reportResult(VkIfcExport::kBadFile);
  const VkRxDictionaryPtr options = exporter->properties();
  options->putAt(L"Database", context->baseDatabase());
  VkSmartPtr<VkRxVariant> path = VkRxVariant::createObject();
  path->setString(fileName);
  options->putAt(L"IfcFilePath", path.get());

  askFileVersion(io, *options);
  askExportOptions(io, *options);
  // The export prints its own outcome.
  context->reportResult(static_cast<int>(exporter->exportAndWriteFile(true)));
}

}  // namespace WQ_IFCEXPORT
