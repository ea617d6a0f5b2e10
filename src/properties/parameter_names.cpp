#include "properties/parameter_names.h"

#include <utility>

namespace WQ_IFCEXPORT {

ParameterNames::ParameterNames(const VkString& setName, VkString parameterName)
    : name(std::move(parameterName)),
      typeVariant(name + L"[Type]"),
      inSet(setName + L"." + name),
      nameKey(name),
      typeVariantKey(typeVariant),
      inSetKey(inSet) {}

}  // namespace WQ_IFCEXPORT
