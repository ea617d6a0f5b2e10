#pragma once
// The question chain of the interactive IfcExport command: the version
// question, then, when the user wants to set up the export options, the
// fixed chain of the remaining questions with their gates. Every answer is
// put into the exporter's options under its key.

#include "kernel/vk_ed_command.h"
#include "kernel/vk_rx_dictionary.h"

namespace WQ_IFCEXPORT {

// "y" in any letter case; every other answer, the empty one included, is no.
bool isYes(const VkString& answer);

// Asks for the IFC version and puts FileVersion.
void askFileVersion(VkEdUserIO& io, VkRxDictionary& options);
// Asks "Do you want to setup export options? y/n" and, on yes, the rest of
// the chain. A question the user cancels ends the chain with its error.
void askExportOptions(VkEdUserIO& io, VkRxDictionary& options);

}  // namespace WQ_IFCEXPORT
