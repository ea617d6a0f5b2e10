/*
 * Hands out the held value when the type asked for is exactly the one stored, and throws
 * otherwise.
 */
#include "properties/calculated_value.h"

#include "kernel/vk_error.h"

namespace WQ_IFCEXPORT {

template <class T>
const T& CalculatedValue::get() const {
  if (const T* value = std::get_if<T>(&m_value)) return *value;
  throw VkError(eNotApplicable, L"The calculated value is of another kind.");
}

// The inline getters of the header call get from other source files, so every type they use must
// be instantiated here to link.
template const double& CalculatedValue::get<double>() const;
template const int& CalculatedValue::get<int>() const;
template const bool& CalculatedValue::get<bool>() const;
template const VkString& CalculatedValue::get<VkString>() const;
template const VkArray<VkString>& CalculatedValue::get<VkArray<VkString>>() const;

}  // namespace WQ_IFCEXPORT
