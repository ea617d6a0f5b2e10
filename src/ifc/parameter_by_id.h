#pragma once
// Reads of an element's parameters by parameter id or built-in number, which
// bypass the caption index, and the few parameter scans the exporters need:
// the element's thickness and its material-valued parameters.

#include "hv/vk_hv_element.h"
#include "hv/vk_hv_param.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// The element's real value of the parameter, else its type's. eOk, the
// element's failed read when it has no type, the type's read otherwise;
// eInvalidObjectId for a null element.
[[nodiscard]] VkResult getParameterDoubleByIdOrType(const VkHvElement* element,
                                                    const VkHvObjectId& parameterId, double& value);
// The element's non-empty text of the parameter, else its type's (eOk also
// when that is empty); eInvalidInput without a type; eNullElement for a null
// element.
[[nodiscard]] VkResult getParameterTextOrType(const VkHvElement* element, const VkHvObjectId& parameterId,
                                              VkString& value);
// The element's non-null element id in the built-in parameter, else its
// type's; eMissingValue when the element has no type.
[[nodiscard]] VkResult getElementIdParameterOrType(const VkHvElement& element,
                                                   VkHv::BuiltInParameter::Enum parameter,
                                                   VkHvObjectId& value);

// The parameter element of that id among the element's parameters, null when
// the element does not carry it.
VkSmartPtr<VkHvParamElem> findParameterElementById(const VkHvElement& element,
                                                   const VkHvObjectId& parameterId);
bool hasParameterTypeId(const VkHvParamElem* parameter, const VkHvTypeId& typeId);

// The family thickness parameter when the element has one; else the largest
// real value of the parameters captioned "Thickness" (any letter case); 0.0
// when none qualifies.
double getElementThickness(const VkHvElement& element);
// The element ids held by the element's built-in material parameters (the
// material group or the material reference spec), in parameter order.
VkArray<VkHvObjectId> getMaterialParameterIds(const VkHvElement& element);

}  // namespace WQ_IFCEXPORT
