/*
 * Turns parameter texts into enumeration values by way of literal tables. Each value starts as
 * NOTDEFINED and is overwritten only by a match or a fallback, so a missing text never yields an
 * unset value. The construction type of doors and windows runs through the same lookup, each with
 * its own table.
 */
#include "exporters/door_window_enums.h"

#include "hv/vk_hv_element.h"
#include "ifc/element_naming.h"
#include "ifc/entity_factory.h"
#include "ifc/parameter_getters.h"

namespace WQ_IFCEXPORT {

namespace {

// The element's built-in construction parameter as text, else its type's.
bool builtInConstructionText(const VkHvElement& element, VkString& text) {
  // An empty text on the element counts as missing, so the type is asked. The type's text may
  // itself be empty and still return true; enumFromTable then gives NOTDEFINED.
  if (element.getParam(VkHv::BuiltInParameter::kConstructionType, text) == eOk && !text.isEmpty())
    return true;
  const VkSmartPtr<VkHvElement> type = openElementType<VkHvElement>(element);
  return type && type->getParam(VkHv::BuiltInParameter::kConstructionType, text) == eOk;
}

// Names carry no spaces or underscores because the text is stripped before it is compared: "Single
// Panel" and "SINGLE_PANEL" both meet "SinglePanel".
constexpr std::pair<const char*, const char*> kWindowPartitioningRows[] = {
    {"UserDefined", "USERDEFINED"},
    {"SinglePanel", "SINGLE_PANEL"},
    {"DoublePanelVertical", "DOUBLE_PANEL_VERTICAL"},
    {"DoublePanelHorizontal", "DOUBLE_PANEL_HORIZONTAL"},
    {"TriplePanelVertical", "TRIPLE_PANEL_VERTICAL"},
    {"TriplePanelBottom", "TRIPLE_PANEL_BOTTOM"},
    {"TriplePanelTop", "TRIPLE_PANEL_TOP"},
    {"TriplePanelLeft", "TRIPLE_PANEL_LEFT"},
    {"TriplePanelRight", "TRIPLE_PANEL_RIGHT"},
    {"TriplePanelHorizontal", "TRIPLE_PANEL_HORIZONTAL"},
};

}  // namespace

// The span only refers to the rows, which live as long as the program.
const LiteralTable kWindowPartitionings = kWindowPartitioningRows;

VkDAI::Enum undefinedEnumValue(VkDAI::Model& model, const char* enumName) {
  VkDAI::Enum value = createEnumValue(&model, enumName);
  value.setTextValue("NOTDEFINED");
  return value;
}

VkDAI::Enum enumFromTable(VkDAI::Model& model, const char* enumName, VkString text, LiteralTable table,
                          const char* fallback) {
  VkDAI::Enum value = undefinedEnumValue(model, enumName);
  removeSpacesAndUnderscores(text);
  // Nothing left after stripping means no statement was made, so the fallback is not used.
  if (text.isEmpty()) return value;
  for (const auto& [name, literal] : table) {
    if (text.iEquals(VkString::fromUtf8(name).view())) {
      value.setTextValue(literal);
      return value;
    }
  }
  if (fallback) value.setTextValue(fallback);
  return value;
}

VkDAI::Enum styleConstructionType(VkDAI::Model& model, const VkHvElement* element, const char* enumName,
                                  const char* styleAttributeName, LiteralTable table) {
  if (!element) return undefinedEnumValue(model, enumName);
  VkString text;
  const VkArray<VkString> names{VkString::fromUtf8(styleAttributeName), L"ConstructionType", L"Construction"};
  if (!getParameterStringFromNames(element, names, text) && !builtInConstructionText(*element, text))
    return undefinedEnumValue(model, enumName);
  return enumFromTable(model, enumName, text, table, "OTHER_CONSTRUCTION");
}

}  // namespace WQ_IFCEXPORT
