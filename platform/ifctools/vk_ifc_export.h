#pragma once
// The interface of an IFC export module, as hosts see it: the module object
// hands out exporters, and an exporter exports the database of its options
// to a stream or to the file its options name.
//
// Result codes of both export operations: 0 the model was written; 1 the run
// failed (no IFC model for the chosen FileVersion, or an error, which was
// printed); 2 the stream is null or the output could not be written; 3 option
// Database holds no database.

#include <cstdint>

#include "kernel/vk_rx_dictionary.h"
#include "kernel/vk_rx_module.h"
#include "kernel/vk_stream_buf.h"

namespace WQ_IFCEXPORT {

class VkIfcExport : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkIfcExport);

 public:
  enum Result : std::uint32_t { kSuccess = 0, kFail = 1, kBadFile = 2, kNoDatabase = 3 };

  // Writes the model into the stream. shutDown: end the IFC library's use
  // at the end of the call.
  virtual std::uint32_t exportToStream(const VkStreamBufPtr& stream, bool shutDown) = 0;
  // Writes the model to option IfcFilePath with the extension of FileType.
  virtual std::uint32_t exportAndWriteFile(bool shutDown) = 0;
  // The options (109 keys, see the module's option table).
  virtual VkRxDictionaryPtr properties() = 0;
};
using VkIfcExportPtr = VkSmartPtr<VkIfcExport>;

class IfcExportModule : public VkRxModule {
  VK_RX_DECLARE_MEMBERS(IfcExportModule);

 public:
  // A new exporter with default options; the caller holds its only reference.
  virtual VkIfcExportPtr createExporter() = 0;
};
using IfcExportModulePtr = VkSmartPtr<IfcExportModule>;

// The name exportAndWriteFile writes under: the path less the extension of
// its last component ('/' and '\\' both end a component), then the
// extension of FileType: 1 ".ifc", 2 ".ifcxml", 3 ".ifczip", 4 ".h5", any
// other value none.
VkString vkIfcExportFileName(const VkString& path, std::int32_t fileType);

}  // namespace WQ_IFCEXPORT
