#pragma once
// Values that attributes take besides numbers, texts and ids: logicals with
// their third state, typed values for select attributes (IFCLABEL('x')) and
// enumeration values (vk_dai_enum.h).

#include <cstddef>
#include <cstdint>
#include <span>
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

// Rows of numbers given as one run, `width` numbers a row: the points of a
// point list as their coordinates, three a point. An attribute takes it as
// the list of lists the rows make, stored as a VkArray of VkArrays of the
// same numbers would be, without a list made per row. A run that does not
// divide into whole rows is refused (eInvalidInput).
template <class T>
class Rows {
 public:
  class Iterator {
   public:
    Iterator(const T* at, std::size_t width) : m_at(at), m_width(width) {}
    std::span<const T> operator*() const { return {m_at, m_width}; }
    Iterator& operator++() {
      m_at += m_width;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return m_at != other.m_at; }

   private:
    const T* m_at;
    std::size_t m_width;
  };

  Rows(std::span<const T> numbers, std::size_t width) : m_numbers(numbers), m_width(width) {}

  std::size_t size() const { return m_width ? m_numbers.size() / m_width : 0; }
  bool isWhole() const { return m_width && m_numbers.size() % m_width == 0; }
  Iterator begin() const { return {m_numbers.data(), m_width}; }
  Iterator end() const { return {m_numbers.data() + size() * m_width, m_width}; }

 private:
  std::span<const T> m_numbers;
  std::size_t m_width;
};

}  // namespace VkDAI
