#pragma once
// What the calculators read of an element: the parameters that override a
// calculated value, its built-in real parameters, the IFC instance it was
// exported as and its category.

#include <optional>

#include "dai/vk_dai_object_id.h"
#include "hv/vk_hv_built_in_parameter.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/parameter_getters.h"
#include "kernel/vk_string.h"
#include "properties/calculated_value.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

struct CalculationRequest;

// The one tolerance of the calculators: a value counts when above it.
inline constexpr double kCalculatorTolerance = 1e-10;

// The value when it counts (above the tolerance); none otherwise.
inline std::optional<CalculatedValue> positiveValue(double value) {
  return value > kCalculatorTolerance ? std::optional<CalculatedValue>(value) : std::nullopt;
}

// The first of the override name, the property name and the third name
// (when not null) that the element or its type carries, read as a real in
// internal units; the first that exists ends the lookup whatever its value.
// False, with 0, when none exists. A calculator keeps its third name made
// once: it is asked for every element.
bool readOverrideParameter(const CalculationRequest& request, const ParameterName* thirdName, double& value);

// The overriding parameter's value converted by the spec type when it exists
// and is positive (as read); false otherwise.
bool readPositiveOverride(const CalculationRequest& request, const ParameterName* thirdName,
                          const VkHvTypeId& spec, double& value);

// The built-in real parameter of the element, else of its type; false when
// neither can be read.
bool readBuiltInOrType(const VkHvElement& element, VkHv::BuiltInParameter::Enum parameter, double& value);

// The IFC instance registered for the element; null when it has none yet.
VkDAIObjectId exportedInstanceOf(const VkHvElement& element);

// The built-in categories the calculators tell apart.
enum class ElementCategory : long long { kDoors = -2000023, kWindows = -2000014, kStairs = -2000123 };
bool isInCategory(const VkHvElement& element, ElementCategory category);
bool isDoorOrWindow(const VkHvElement& element, const VkDAIObjectId& instance);

// Export units of an internal value, and back.
double toExport(const VkHvTypeId& spec, double value);
double toInternal(const VkHvTypeId& spec, double value);

}  // namespace WQ_IFCEXPORT
