#pragma once
// Reads one definition file into the definition store's model: a
// PropertySetDef or QtoSetDef document (with or without the definitions'
// XML namespace) becomes one set instance with its property or quantity
// definitions. The reading is safe for files from anywhere: see
// vk_ifc_psdqto.h.
//
// The reading comes in two steps so that the files can be parsed on other
// threads than the one that owns the model: parsing touches nothing but the
// file and its own document; only building the instances writes the model.

#include <cstddef>
#include <memory>
#include <string>

#include "dai/vk_dai_model.h"

class VkIfcDefinitionDocument;

// One file as parsed; the document is null when the file was refused.
struct VkIfcParsedDefinitionFile {
  VkIfcParsedDefinitionFile();
  VkIfcParsedDefinitionFile(VkIfcParsedDefinitionFile&&) noexcept;
  VkIfcParsedDefinitionFile& operator=(VkIfcParsedDefinitionFile&&) noexcept;
  ~VkIfcParsedDefinitionFile();

  std::unique_ptr<VkIfcDefinitionDocument> document;
  // Why the file was refused.
  std::string problem;
};

struct VkIfcDefinitionReadResult {
  // The set instance; null when the file was refused.
  VkDAIObjectId definition;
  bool isQuantitySet = false;
  // Why the file was refused.
  std::string problem;
};

// Safe to call from several threads at once once the XML library has been
// readied (VkIfcDefinitionDocument::initializeParser).
VkIfcParsedDefinitionFile vkifcParseDefinitionFile(const std::string& path, std::size_t maxSize);
VkIfcDefinitionReadResult vkifcBuildDefinition(const VkIfcParsedDefinitionFile& parsed, VkDAI::Model& model);
