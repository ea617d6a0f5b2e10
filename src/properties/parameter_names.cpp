/*
 * Builds a parameter's lookup names and keeps the latest ones; a changed set name rebuilds them, a
 * changed parameter name alone does not.
 */
#include "properties/parameter_names.h"

#include <utility>

namespace WQ_IFCEXPORT {

// Relies on name being declared first: parameterName is moved into it, and the other members read
// name.text().
ParameterNames::ParameterNames(const VkString& setName, VkString parameterName)
    : name(std::move(parameterName)),
      typeVariant(name.text() + L"[Type]"),
      inSet(setName + L"." + name.text()) {}

const ParameterNames& ParameterNamesCache::of(const VkString& setName, const VkString& parameterName) const {
  if (!m_names || m_setName != setName) {
    m_names.emplace(setName, parameterName);
    m_setName = setName;
  }
  return *m_names;
}

}  // namespace WQ_IFCEXPORT
