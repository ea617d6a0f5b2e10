#pragma once
// The four file writers behind VkIfcFile::writeFile. Each writes to a
// temporary file next to the target and renames it on success. Internal to
// the library.

#include <string>

#include "dai/vk_dai_header.h"
#include "dai/vk_dai_model.h"
#include "dai/vk_dai_step_writer.h"
#include "kernel/vk_result.h"

namespace VkDAI::detail {

struct WriteRequest {
  const Model& model;
  const VkHeaderSection& header;
  std::string path;  // UTF-8
  StepHeaderDefaults defaults;
};

VkResult writeStepFile(const WriteRequest& request, std::string& error);
VkResult writeZipFile(const WriteRequest& request, std::string& error);
VkResult writeXmlFile(const WriteRequest& request, std::string& error);
VkResult writeHdf5File(const WriteRequest& request, std::string& error);

}  // namespace VkDAI::detail
