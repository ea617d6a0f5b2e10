/*
 * Keeps an enumeration value as an index into its type's literals, -1 when unset; both text
 * setters go through setLiteral().
 */
#include "dai/vk_dai_enum.h"

namespace VkDAI {

Enum::Enum(const EnumerationType* type, int literalIndex) : m_type(type) {
  // An index out of range, such as 5 among 3 literals, leaves the value bound but unset.
  if (type && literalIndex >= 0 && static_cast<unsigned>(literalIndex) < type->literalCount())
    m_index = literalIndex;
}

bool Enum::setLiteral(std::string_view literal, bool caseSensitive) {
  if (!m_type) return false;
  const int index = m_type->findLiteral(literal, caseSensitive);
  if (index < 0) return false;
  m_index = index;
  return true;
}

bool Enum::setTextValue(std::string_view literal) {
  return setLiteral(literal, true);
}

bool Enum::setTextValueCaseInsensitive(std::string_view literal) {
  return setLiteral(literal, false);
}

VkAnsiString Enum::getTextValue() const {
  return isSet() ? m_type->literal(static_cast<unsigned>(m_index)) : VkAnsiString();
}

}  // namespace VkDAI
