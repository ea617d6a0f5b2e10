#pragma once
// Values that attributes take besides numbers, texts and ids: logicals with
// their third state, typed values for select attributes (IFCLABEL('x')) and
// enumeration values (vk_dai_enum.h).

#include <cstdint>
#include <string_view>

#include "kernel/vk_rx_value.h"
#include "kernel/vk_string.h"

namespace VkDAI {

enum class Logical : std::uint8_t { kFalse = 0, kTrue = 1, kUnknown = 2 };

// A value written under the name of a defined type, as select attributes
// need it: TypedValue("IfcLabel", VkAnsiString("x")) is written IFCLABEL('x'),
// TypedValue("IfcNormalisedRatioMeasure", 0.5) IFCNORMALISEDRATIOMEASURE(0.5).
// The value is any value the defined type's underlying type accepts.
class TypedValue {
 public:
  TypedValue() = default;
  TypedValue(std::string_view typeName, VkRxValue value) : m_typeName(typeName), m_value(std::move(value)) {}

  // As the caller or the schema spells it.
  const VkAnsiString& typeName() const { return m_typeName; }
  const VkRxValue& value() const { return m_value; }

 private:
  VkAnsiString m_typeName;
  VkRxValue m_value;
};

}  // namespace VkDAI
