#pragma once
// A number of a parameter, in internal units, made into the property its
// spec type implies: the spec type decides the IFC measure type and the
// conversion into the run's export units (lengths of every kind as lengths,
// every kind of power as power, ...).

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_param.h"
#include "hv/vk_hv_type_id.h"
#include "properties/property_value_type.h"

namespace WQ_IFCEXPORT {

// A spec type no rule names becomes an IfcReal of the value converted to
// the unit type given (unconverted when that conversion fails).
VkDAIObjectId createPropertyBySpecType(VkDAI::Model& model, const VkHvTypeId& spec, const VkString& name,
                                       double internalValue, PropertyKind kind,
                                       const VkHvTypeId& unitType = VkHvTypeId::kEmpty);
// By the spec type of the parameter's definition; null without one.
VkDAIObjectId createPropertyFromParameterElement(VkDAI::Model& model, const VkHvParamElem* parameter,
                                                 const VkString& name, double internalValue,
                                                 PropertyKind kind);

// The value in export units: the run's unit of the spec type, or the value
// unchanged when the run has none.
double toExportUnits(const VkHvTypeId& spec, double internalValue);

}  // namespace WQ_IFCEXPORT
