#pragma once
// The property of an entry's value type read from an element's parameter:
// by value type, and with the fallbacks that find the parameter on a type
// element under its "[Type]" name, on the project information under the set
// name, or on the element's type.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"
#include "ifc/parameter_cache.h"
#include "properties/parameter_names.h"
#include "properties/property_value_type.h"

namespace WQ_IFCEXPORT {

// A table (kind 4) from the parameter's text, else the reader of the value
// type; null when no parameter gives the property or the value type is none
// a parameter can be read as. A table's text holds one row per line,
// "<defining value>;<defined value>", the defining values of the second value
// type; a row of another form or of a value that is not of its type is left
// out, and no row left gives no table.
VkDAIObjectId createPropertyByValueType(VkDAI::Model& model, const VkHvElement& element,
                                        PropertyValueType valueType, PropertyValueType secondValueType,
                                        PropertyKind kind, const VkString& propertyName,
                                        const VkHvObjectId& builtInParameter, const VkString& parameterName,
                                        const ParameterKey* parameterKey = nullptr);
// createPropertyByValueType on the element, then its further names, then the
// same on the type element (which may be null).
VkDAIObjectId createPropertyFromParameter(VkDAI::Model& model, const VkHvElement& element,
                                          const VkHvElement* typeElement, PropertyValueType valueType,
                                          PropertyValueType secondValueType, PropertyKind kind,
                                          const VkString& propertyName, const ParameterNames& names,
                                          const VkHvObjectId& builtInParameter);

}  // namespace WQ_IFCEXPORT
