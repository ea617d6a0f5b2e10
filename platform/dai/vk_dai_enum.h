#pragma once
// An enumeration value bound to an enumeration type of a schema. An unbound
// value accepts no text; a bound one accepts only literals of its own type,
// so a literal of another enumeration is refused.

#include <string_view>

#include "dai/vk_dai_types.h"
#include "kernel/vk_string.h"

namespace VkDAI {

class Enum {
 public:
  Enum() = default;
  explicit Enum(const EnumerationType* type) : m_type(type) {}
  Enum(const EnumerationType* type, int literalIndex);

  bool isBound() const { return m_type != nullptr; }
  // True when a literal is set.
  bool isSet() const { return m_index >= 0; }
  const EnumerationType* getSchemaType() const { return m_type; }
  int literalIndex() const { return m_index; }

  // Sets the literal spelled exactly as the schema spells it; false (and the
  // value unchanged) when the type has no such literal or the value is unbound.
  bool setTextValue(std::string_view literal);
  // The same without regard to case.
  bool setTextValueCaseInsensitive(std::string_view literal);
  // The literal as the schema spells it; empty when unset.
  VkAnsiString getTextValue() const;

  friend bool operator==(const Enum& a, const Enum& b) {
    return a.m_type == b.m_type && a.m_index == b.m_index;
  }

 private:
  bool setLiteral(std::string_view literal, bool caseSensitive);

  const EnumerationType* m_type = nullptr;
  int m_index = -1;
};

}  // namespace VkDAI
