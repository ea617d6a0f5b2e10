#include "ifc/parameter_getters.h"

#include <climits>
#include <cwchar>
#include <type_traits>

#include "hv/vk_hv_family.h"

namespace WQ_IFCEXPORT {
namespace {

VkString typeVariant(const VkString& name) {
  return name + L"[Type]";
}

const VkHvParamDef* definitionOf(const VkHvParamElemPtr& parameter) {
  return parameter ? parameter->getParamDef() : nullptr;
}

// The real as an int, truncated toward zero; false for a real beyond the
// range of an int, which has no int value.
bool truncateToInt(double real, int& value) {
  if (!(real > INT_MIN - 1.0 && real < INT_MAX + 1.0)) return false;
  value = static_cast<int>(real);
  return true;
}

// Reads the parameter's value as a number of type N (int or double) by its
// storage type; false when the storage is not numeric, the read fails or the
// number is beyond the range of N.
template <class N>
bool readNumber(const VkHvElement& element, const VkHvParamElemPtr& parameter, N& value) {
  const VkHvParamDef* def = definitionOf(parameter);
  if (!def) return false;
  const VkHvObjectId& id = parameter->objectId();
  switch (def->getStorageType()) {
    case VkHv::StorageType::kInteger: {
      int stored = 0;
      if (element.getParam(id, stored) != eOk) return false;
      value = static_cast<N>(stored);
      return true;
    }
    case VkHv::StorageType::kDouble: {
      double stored = 0.0;
      if (element.getParam(id, stored) != eOk) return false;
      if constexpr (std::is_same_v<N, int>) {
        return truncateToInt(stored, value);
      } else {
        value = stored;
        return true;
      }
    }
    case VkHv::StorageType::kString: {
      VkString stored;
      if (element.getParam(id, stored) != eOk) return false;
      if constexpr (std::is_same_v<N, int>) {
        const long number = std::wcstol(stored.c_str(), nullptr, 10);
        if (number < INT_MIN || number > INT_MAX) return false;
        value = static_cast<int>(number);
      } else {
        value = std::wcstod(stored.c_str(), nullptr);
      }
      return true;
    }
    default:
      return false;
  }
}

template <class N>
VkHvParamElemPtr readNumberOf(const VkHvElement& element, const VkHvParamElemPtr& parameter, N& value) {
  value = N(0);
  if (!parameter || !readNumber(element, parameter, value)) {
    value = N(0);
    return nullptr;
  }
  return parameter;
}

template <class N>
VkHvParamElemPtr getNumber(const VkHvElement* element, const VkString& name, N& value) {
  value = N(0);
  if (!element || name.isEmpty()) return nullptr;
  return readNumberOf(*element, findParameter(element, name), value);
}

bool hasText(const VkHvParamElemPtr& found, const VkString& value) {
  return found && !value.isEmpty();
}

}  // namespace

VkHvParamElemPtr getParameterAsDouble(const VkHvElement* element, const VkString& name, double& value) {
  return getNumber(element, name, value);
}

VkHvParamElemPtr getParameterAsInt(const VkHvElement* element, const VkString& name, int& value) {
  return getNumber(element, name, value);
}

VkHvParamElemPtr getParameterString(const VkHvElement* element, const VkString& name, VkString& value) {
  value.empty();
  if (!element || name.isEmpty()) return nullptr;
  return readParameterString(*element, findParameter(element, name), value);
}

VkHvParamElemPtr readParameterAsDouble(const VkHvElement& element, const VkHvParamElemPtr& parameter,
                                       double& value) {
  return readNumberOf(element, parameter, value);
}

VkHvParamElemPtr readParameterAsInt(const VkHvElement& element, const VkHvParamElemPtr& parameter,
                                    int& value) {
  return readNumberOf(element, parameter, value);
}

VkHvParamElemPtr readParameterString(const VkHvElement& element, const VkHvParamElemPtr& parameter,
                                     VkString& value) {
  value.empty();
  if (!parameter || element.getParamValueAsString(parameter->objectId(), value) != eOk) {
    value.empty();
    return nullptr;
  }
  return parameter;
}

VkHvParamElemPtr getParameterAsDoubleOrType(const VkHvElement* element, const VkString& name, double& value) {
  VkHvParamElemPtr found = getParameterAsDouble(element, name, value);
  if (found || !element) return found;
  const auto type = openElementType<VkHvElement>(*element);
  if (!type) return found;
  found = getParameterAsDouble(type.get(), name, value);
  if (found) return found;
  return getParameterAsDouble(type.get(), typeVariant(name), value);
}

VkHvParamElemPtr getParameterAsDoubleFromNames(const VkHvElement* element, const VkArray<VkString>& names,
                                               double& value) {
  VkHvParamElemPtr found;
  value = 0.0;
  for (const VkString& name : names) {
    found = getParameterAsDoubleOrType(element, name, value);
    if (found) break;
  }
  return found;
}

VkHvParamElemPtr getPositiveParameterOrType(const VkHvElement* element, const VkString& name, double& value) {
  VkHvParamElemPtr found = getParameterAsDoubleOrType(element, name, value);
  return found && value > 1e-10 ? found : nullptr;
}

VkHvParamElemPtr getPositiveParameterFromNames(const VkHvElement* element, const VkArray<VkString>& names,
                                               double& value) {
  VkHvParamElemPtr found;
  value = 0.0;
  for (const VkString& name : names) {
    found = getPositiveParameterOrType(element, name, value);
    if (found) break;
  }
  return found;
}

VkHvParamElemPtr getParameterAsIntOrType(const VkHvElement* element, const VkString& name, int& value) {
  VkHvParamElemPtr found = getParameterAsInt(element, name, value);
  if (found) return found;
  // A type carries its own "[Type]" variants; an instance asks its type.
  if (element->isA() == VkHvSymbol::desc()) return getParameterAsInt(element, typeVariant(name), value);
  const auto type = openElementType<VkHvSymbol>(*element);
  if (!type) return found;
  found = getParameterAsInt(type.get(), name, value);
  if (found) return found;
  return getParameterAsInt(type.get(), typeVariant(name), value);
}

VkHvParamElemPtr getParameterStringOrType(const VkHvElement* element, const VkString& name, VkString& value) {
  VkHvParamElemPtr found = getParameterString(element, name, value);
  if (hasText(found, value) || !element) return found;
  const auto type = openElementType<VkHvElement>(*element);
  if (!type) return found;
  found = getParameterString(type.get(), name, value);
  if (found) return found;
  return getParameterString(type.get(), typeVariant(name), value);
}

VkHvParamElemPtr getParameterStringFromNames(const VkHvElement* element, const VkArray<VkString>& names,
                                             VkString& value) {
  VkHvParamElemPtr found;
  value.empty();
  for (const VkString& name : names) {
    found = getParameterString(element, name, value);
    if (hasText(found, value)) return found;
  }
  if (!element || names.isEmpty()) return found;
  const auto type = openElementType<VkHvElement>(*element);
  if (!type) return found;
  for (const VkString& name : names) {
    found = getParameterString(type.get(), name, value);
    if (hasText(found, value)) return found;
    found = getParameterString(type.get(), typeVariant(name), value);
    if (hasText(found, value)) return found;
  }
  return found;
}

}  // namespace WQ_IFCEXPORT
