/*
 * Prepares the values of bounded and table properties, where the nominal value and the table lists
 * are passed on as they come, while bounds are looked up on the element and converted here.
 */
#include "properties/bounded_table_values.h"

#include "dai/vk_dai_values.h"
#include "ifc/creators_properties.h"
#include "ifc/parameter_getters.h"
#include "ifc/unit_registry.h"
#include "properties/parameter_readers.h"
#include "properties/property_by_kind.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

VkRxValue boundValue(const VkHvElement& element, const VkString& name, const VkHvTypeId& spec,
                     std::string_view typeName) {
  double value = 0.0;
  const VkHvParamElemPtr parameter = getParameterAsDouble(&element, name, value);
  // The empty value still fills its slot in the list, so a missing upper bound does not move the
  // lower one forward.
  if (!parameter || isPlainNumber(parameter.get())) return VkRxValue();
  return VkDAI::TypedValue(typeName, getUnitRegistry().scaleByUnit(spec, value));
}

}  // namespace

VkArray<VkRxValue> createBoundedValueProperty(const VkHvElement& element, const VkString& parameterName,
                                              double nominalValue, const VkHvTypeId& spec,
                                              std::string_view typeName) {
  // The order is fixed: nominal, upper, lower. For a parameter "Load" the bounds are read from
  // "Load.UpperBoundValue" and "Load.LowerBoundValue". The nominal value is not scaled again, so
  // it must already be in export units.
  return {VkDAI::TypedValue(typeName, nominalValue),
          boundValue(element, parameterName + L".UpperBoundValue", spec, typeName),
          boundValue(element, parameterName + L".LowerBoundValue", spec, typeName)};
}

VkDAIObjectId createTableValueProperty(VkDAI::Model& model, const VkString& name,
                                       const VkArray<VkRxValue>& definingValues,
                                       const VkArray<VkRxValue>& definedValues,
                                       const VkAnsiString& definingUnit, const VkAnsiString& definedUnit) {
  // The lists pair up by position, so the caller has to keep them equally long and in matching
  // order.
  return createIfcPropertyTableValue(&model, name, VkString(), definingValues, definedValues,
                                     propertyUnit(definingUnit), propertyUnit(definedUnit));
}

}  // namespace WQ_IFCEXPORT
