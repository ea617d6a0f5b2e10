#pragma once
// Reads a list of definition files with the parsing spread over worker
// threads. Parsing is most of a file's cost and each file stands alone, but
// the model the definitions go into is not to be written from two threads:
// so the workers only parse, and the calling thread receives the parsed
// files one by one in the list's order, as a single thread reading them in
// turn would, and builds them into the model itself.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ifctools/vk_ifc_definition_reader.h"

using VkIfcParsedDefinitionConsumer =
    std::function<void(std::size_t index, const VkIfcParsedDefinitionFile&)>;

void vkifcParseDefinitionFiles(const std::vector<std::string>& paths, std::size_t maxSize,
                               const VkIfcParsedDefinitionConsumer& consume);
