#pragma once
// The property of an entry's value type read from an element's parameter:
// by value type, and with the fallbacks that find the parameter on a type
// element under its "[Type]" name, on the project information under the set
// name, or on the element's type.

#include <array>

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
// The element a property's parameter is read from, then its type (which may
// be null), each with what decides the further names it is asked under:
// found once for all the properties of an element, not once per property.
struct ParameterHolder {
  const VkHvElement* element = nullptr;
  // The element's parameter index, for all the names asked of it.
  ElementParameters parameters;
  // Exactly a type element: asked for "<name>[Type]" too.
  bool isType = false;
  // The project information: asked for "<set name>.<name>" too.
  bool isProjectInformation = false;
};
using ParameterHolders = std::array<ParameterHolder, 2>;
ParameterHolders parameterHoldersOf(const VkHvElement& element, const VkHvElement* typeElement);

// Whether a property named like its parameter, and without a built-in
// parameter, comes from the holder by that parameter alone (no type or
// project information to try further names on): a holder without the
// parameter gives nothing.
bool readsOnlyTheParameterName(const ParameterHolder& holder);

// createPropertyByValueType on the holder under the name, then under its
// further names.
VkDAIObjectId createPropertyOnHolder(VkDAI::Model& model, const ParameterHolder& holder,
                                     PropertyValueType valueType, PropertyValueType secondValueType,
                                     PropertyKind kind, const VkString& propertyName,
                                     const ParameterNames& names, const VkHvObjectId& builtInParameter);
// createPropertyOnHolder on the element, then on its type element, the
// holders of parameterHoldersOf.
VkDAIObjectId createPropertyFromParameter(VkDAI::Model& model, const ParameterHolders& holders,
                                          PropertyValueType valueType, PropertyValueType secondValueType,
                                          PropertyKind kind, const VkString& propertyName,
                                          const ParameterNames& names, const VkHvObjectId& builtInParameter);

}  // namespace WQ_IFCEXPORT
