// The user-defined property-set file: header lines
//   "PropertySet:" TAB set name TAB "I" or "T" TAB entity names (comma-separated)
// each followed by property lines
//   property name TAB data-type keyword [TAB parameter name]
// and "#" in the first column for comments. Malformed lines are skipped, a
// malformed header together with the property lines that follow it.

#include <cwctype>
#include <fstream>
#include <optional>
#include <vector>

#include "dai/vk_dai_model.h"
#include "properties/parameter_overrides.h"
#include "properties/property_registries.h"
#include "properties/property_set_setup.h"
#include "properties/user_property_types.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

namespace {

// Longer lines end the reading; what was read before them is kept.
constexpr std::streamsize kMaxLineLength = 2048;
constexpr wchar_t kTab = L'\t';
constexpr std::wstring_view kHeaderKeyword = L"PropertySet:";

// The file's 8-bit text, each byte taken as a Latin-1 character.
std::wstring wideText(const char* line) {
  std::wstring text;
  for (const char* c = line; *c; ++c) text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
  return text;
}

std::wstring_view trimmedLeft(std::wstring_view text) {
  while (!text.empty() && std::iswspace(text.front())) text.remove_prefix(1);
  return text;
}

std::wstring_view trimmedRight(std::wstring_view text) {
  while (!text.empty() && std::iswspace(text.back())) text.remove_suffix(1);
  return text;
}

bool isHeader(std::wstring_view line) {
  return line.size() >= kHeaderKeyword.size() &&
         vkICompare(line.substr(0, kHeaderKeyword.size()), kHeaderKeyword) == 0;
}

// Positions of the first TABs of the line, at most count of them.
std::vector<std::size_t> tabPositions(std::wstring_view line, std::size_t count) {
  std::vector<std::size_t> tabs;
  for (std::size_t at = line.find(kTab); at != std::wstring_view::npos && tabs.size() < count;
       at = line.find(kTab, at + 1))
    tabs.push_back(at);
  return tabs;
}

// The entity definitions named in a header's last field, or none when the
// last name is unknown; unknown names before it are skipped.
std::optional<EntityDefinitionSet> entityDefinitions(const VkDAI::Model& model, std::wstring_view names) {
  EntityDefinitionSet definitions;
  while (true) {
    const std::size_t comma = names.find(L',');
    const std::string name = VkAnsiString(VkString(std::wstring(names.substr(0, comma)))).str();
    const VkDAI::Entity* definition = model.getEntityDefinition(name);
    if (comma == std::wstring_view::npos) {
      if (!definition) return std::nullopt;
      definitions.insert(definition);
      return definitions;
    }
    if (definition) definitions.insert(definition);
    names.remove_prefix(comma + 1);
  }
}

// The description of an accepted header; none for a malformed one.
std::optional<PropertySetDescription> readHeader(const VkDAI::Model& model, std::wstring_view line) {
  const std::vector<std::size_t> tabs = tabPositions(line, 3);
  if (tabs.size() < 3) return std::nullopt;
  const std::wstring_view name = line.substr(tabs[0] + 1, tabs[1] - tabs[0] - 1);
  const std::wstring_view flag = line.substr(tabs[1] + 1, tabs[2] - tabs[1] - 1);
  if (flag != L"I" && flag != L"T") return std::nullopt;
  const std::optional<EntityDefinitionSet> entities =
      entityDefinitions(model, trimmedRight(line.substr(tabs[2] + 1)));
  if (!entities) return std::nullopt;
  PropertySetDescription description;
  description.setName(VkString(std::wstring(name)));
  description.getEntityDefinitions() = *entities;
  return description;
}

void readProperty(PropertySetDescription& set, std::wstring_view line) {
  const std::vector<std::size_t> tabs = tabPositions(line, 2);
  if (tabs.empty()) return;
  const VkString name(std::wstring(line.substr(0, tabs[0])));
  std::wstring_view keyword;
  std::wstring_view parameter;
  if (tabs.size() == 1) {
    keyword = trimmedRight(line.substr(tabs[0] + 1));
  } else {
    keyword = line.substr(tabs[0] + 1, tabs[1] - tabs[0] - 1);
    parameter = trimmedRight(line.substr(tabs[1] + 1));
  }
  PropertySetEntry entry(name);
  entry.setValueType(userPropertyTypeFromKeyword(VkAnsiString(VkString(std::wstring(keyword))).str()));
  // A trailing TAB with nothing after it names no parameter: the property
  // then reads the parameter of its own name, as without the TAB.
  entry.setSourceParameterName(parameter.empty() ? name : VkString(std::wstring(parameter)));
  addEntry(set, entry);
}

}  // namespace

void readUserDefinedPropertySets(const VkString& fileName) {
  if (!exportContext()->exportsUserDefinedPropertySets() || fileName.isEmpty()) return;
  std::ifstream file(VkAnsiString(fileName).str(), std::ios::binary);
  if (!file) {
    printMessage(L"Failed to open user-defined property sets file %ls.\n", fileName.c_str());
    return;
  }
  const VkSmartPtr<VkDAI::Model> model = getIfcModel();
  VkArray<PropertySetDescription> group;
  bool hasCurrentSet = false;
  char buffer[kMaxLineLength];
  while (file.getline(buffer, kMaxLineLength)) {
    if (buffer[0] == '#') continue;
    const std::wstring wide = wideText(buffer);
    const std::wstring_view line = trimmedLeft(wide);
    if (isHeader(line)) {
      const std::optional<PropertySetDescription> header = readHeader(*model, line);
      hasCurrentSet = header.has_value();
      if (header) group.append(*header);
    } else if (hasCurrentSet) {
      readProperty(group[group.size() - 1], line);
    }
  }
  getPropertySetDescriptions().append(group);
}

}  // namespace WQ_IFCEXPORT
