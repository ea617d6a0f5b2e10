#pragma once
// VkRxValue holds one value of any copyable type together with the type's
// identity: the form in which libraries hand out values whose type only they
// know (attribute values of IFC instances, for one). A reader asks for the
// type it expects with getValue; a library may register a conversion so that
// a value of one type can be read as another ("through the value type's
// conversion"), such as a list of integers read as a list of reals.

#include <any>
#include <functional>
#include <typeindex>
#include <typeinfo>

class VkRxValue {
 public:
  VkRxValue() = default;
  template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, VkRxValue>>>
  VkRxValue(T&& value) : m_value(std::forward<T>(value)) {}

  bool isEmpty() const { return !m_value.has_value(); }
  const std::type_info& type() const { return m_value.type(); }
  template <class T>
  bool holds() const {
    return m_value.type() == typeid(T);
  }
  // The value itself when it is a T; null otherwise.
  template <class T>
  const T* as() const {
    return std::any_cast<T>(&m_value);
  }
  // Reads the value as a T, directly or through a registered conversion;
  // false (out unchanged) when neither applies.
  template <class T>
  bool getValue(T& out) const {
    if (const T* v = as<T>()) {
      out = *v;
      return true;
    }
    std::any converted;
    if (!convert(typeid(T), converted)) return false;
    out = std::any_cast<T>(std::move(converted));
    return true;
  }

  using Conversion = std::function<bool(const std::any& from, std::any& to)>;
  // Registers how a value of type From is read as a To.
  static void registerConversion(std::type_index from, std::type_index to, Conversion conversion);

 private:
  bool convert(const std::type_info& to, std::any& out) const;
  std::any m_value;
};
