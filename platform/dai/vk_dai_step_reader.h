#pragma once
// The ISO 10303-21 reader, for tests and tools: reads a STEP file into a new
// IFC file of the schema its FILE_SCHEMA names, keeping the instance numbers
// of the file where they ascend. What breaks the file's form (syntax, an
// unknown schema or entity, an instance number used twice) is an error with
// its line; what only breaks the schema (a wrong number of attributes, a
// value of the wrong kind, a reference to an instance that does not exist)
// is a warning with its line, and the instance is kept as far as it reads.
// Reading never throws and never crashes on bad input.

#include <cstdint>
#include <string_view>
#include <vector>

#include "dai/vk_ifc_file.h"
#include "kernel/vk_string.h"

namespace VkDAI {

struct StepReadIssue {
  std::uint32_t line;
  VkString message;
};

struct StepReadReport {
  VkResult result = eOk;
  // For a failed read: where and why.
  std::uint32_t errorLine = 0;
  VkString error;
  // The first kMaxWarnings warnings; warningCount counts them all.
  static constexpr std::size_t kMaxWarnings = 1000;
  std::vector<StepReadIssue> warnings;
  std::size_t warningCount = 0;
};

VkResult readStepFile(const VkString& path, VkIfcFilePtr& file, StepReadReport& report);
VkResult readStepText(std::string_view text, VkIfcFilePtr& file, StepReadReport& report);

}  // namespace VkDAI
