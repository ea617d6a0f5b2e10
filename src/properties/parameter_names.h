#pragma once
// The names a property's parameter is looked for under: as given, with
// "[Type]" on a type element, and "<set name>.<name>" on the project
// information, each with its caption key. Made once per set entry, not once
// per element.

#include <optional>

#include "ifc/parameter_getters.h"
#include "kernel/vk_string.h"

namespace WQ_IFCEXPORT {

struct ParameterNames {
  ParameterNames() = default;
  ParameterNames(const VkString& setName, VkString parameterName);
  // The name, with its key and that of its "[Type]" variant.
  ParameterName name;
  VkString typeVariant;
  // Also the parameter that overrides a calculated value of the name.
  ParameterName inSet;
};

// The names of one parameter name in a set, kept between reads and made
// again when the set name changes, or after reset (the owner resets it when
// its parameter name changes): an entry is read for every element its set
// applies to.
class ParameterNamesCache {
 public:
  const ParameterNames& of(const VkString& setName, const VkString& parameterName) const;
  void reset() { m_names.reset(); }

 private:
  mutable std::optional<ParameterNames> m_names;
  mutable VkString m_setName;
};

}  // namespace WQ_IFCEXPORT
