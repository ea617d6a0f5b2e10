#pragma once
// The interactive command "IfcExport" (group "EXPORTS"): asks for the file
// name, the IFC version and, when wanted, the other export options on the
// host's command line, then writes the file with a new exporter. While it
// runs, the export's messages go to the command's output.

#include "kernel/vk_ed_command.h"

namespace WQ_IFCEXPORT {

class IfcExportCommand : public VkEdCommand {
 public:
  const VkString groupName() const override;
  const VkString globalName() const override;
  // An empty file name ends the command without asking anything else.
  void execute(VkEdCommandContext* context) override;
};

}  // namespace WQ_IFCEXPORT
