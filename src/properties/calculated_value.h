#pragma once
// What a calculator derived for one element: a real, an integer, a boolean,
// a text or a list of texts. The value is handed back to the caller rather
// than kept in the calculator, so a shared calculator holds nothing of the
// last element it was asked about. Asking for another kind than the one
// derived throws VkError(eNotApplicable): the entry asked a calculator for a
// value type it does not give.

#include <variant>

#include "kernel/vk_array.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

class CalculatedValue {
 public:
  CalculatedValue(double value) : m_value(value) {}
  CalculatedValue(int value) : m_value(value) {}
  CalculatedValue(bool value) : m_value(value) {}
  CalculatedValue(const VkString& value) : m_value(value) {}
  CalculatedValue(const VkArray<VkString>& value) : m_value(value) {}

  bool isListValue() const { return std::holds_alternative<VkArray<VkString>>(m_value); }
  double getDoubleValue() const { return get<double>(); }
  int getIntValue() const { return get<int>(); }
  bool getBoolValue() const { return get<bool>(); }
  const VkString& getStringValue() const { return get<VkString>(); }
  const VkArray<VkString>& getListValue() const { return get<VkArray<VkString>>(); }

 private:
  template <class T>
  const T& get() const;

  std::variant<double, int, bool, VkString, VkArray<VkString>> m_value;
};

}  // namespace WQ_IFCEXPORT
