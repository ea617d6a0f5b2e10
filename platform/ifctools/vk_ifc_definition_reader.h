#pragma once
// Reads one definition file into the definition store's model: a
// PropertySetDef or QtoSetDef document (with or without the definitions'
// XML namespace) becomes one set instance with its property or quantity
// definitions. The reading is safe for files from anywhere: see
// vk_ifc_psdqto.h.

#include <cstddef>
#include <string>

#include "dai/vk_dai_model.h"

struct VkIfcDefinitionReadResult {
  // The set instance; null when the file was refused.
  VkDAIObjectId definition;
  bool isQuantitySet = false;
  // Why the file was refused.
  std::string problem;
};

VkIfcDefinitionReadResult vkifcReadDefinitionFile(const std::string& path, std::size_t maxSize,
                                                  VkDAI::Model& model);
