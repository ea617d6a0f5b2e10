#pragma once
// The property of one value type read from a parameter of an element: the
// parameter is found by its name and, when the element has none of that
// name, as the built-in parameter given, or by that parameter's label. A
// user parameter given by id is read by that id alone. Numbers are converted
// into export units by the spec type of their value type (a parameter that
// holds a plain number is taken as it is); a bounded property (kind 5) takes
// its bounds from the companion parameters "<name>.UpperBoundValue" and
// "<name>.LowerBoundValue". Nothing is made, and nothing said, for a
// parameter that is missing.

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_param.h"
#include "ifc/parameter_cache.h"
#include "properties/property_value_type.h"

namespace WQ_IFCEXPORT {

// True for a parameter whose spec type is the plain number: its values are
// taken as they are, not converted.
bool isPlainNumber(const VkHvParamElem* parameter);
// True for the value types a parameter can be read as.
bool isParameterValueType(PropertyValueType type);
// The property named propertyName of the value type; null when no parameter
// gives it or the type is not one a parameter can be read as. The names are
// looked up in parameters, the element's; the caption key of parameterName
// may be given when it is made already.
VkDAIObjectId readPropertyOrLabel(VkDAI::Model& model, const VkHvElement& element,
                                  const ElementParameters& parameters, PropertyValueType type,
                                  const VkString& parameterName, const VkHvObjectId& builtInParameter,
                                  const VkString& propertyName, PropertyKind kind,
                                  const ParameterKey* parameterKey = nullptr);
// The display label of a built-in parameter from the label utilities; empty
// when none are registered or the id names no built-in parameter.
// VkError_NotThatKindOfClass when the object registered is no label utility.
VkString builtInParameterLabel(const VkHvObjectId& builtInParameter);

}  // namespace WQ_IFCEXPORT
