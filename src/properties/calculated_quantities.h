#pragma once
// The single IFC quantities of quantity sets: made from a value of a quantity
// kind, from a calculator or from a parameter of the element. IFC quantity
// values may not be negative, and a zero or non-finite value says nothing
// about the element: such a value makes no quantity.

#include <optional>

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_object_id.h"
#include "ifc/parameter_getters.h"
#include "kernel/vk_string.h"
#include "properties/property_calculator.h"

class VkHvElement;

namespace WQ_IFCEXPORT {

class IFCExtrusionCreationData;

// The IfcQuantity of the kind (QuantityKinds) with the value in export
// units, no unit of its own; null for kind 0 or an unknown kind, and for a
// value that is not positive and finite.
VkDAIObjectId createQuantityOfKind(VkDAI::Model& model, int kind, const VkString& name,
                                   const VkString& description, double value);

// What a calculator is asked for one quantity. The texts are the caller's,
// which outlive the request: one is made for every quantity of every
// element, and copies of them, or their keys made again, would cost more
// than the rest of it.
struct QuantityRequest {
  QuantityRequest(const ParameterName& name, const VkString& description,
                  const ParameterName& overrideParameterName)
      : name(name.text()),
        description(description),
        nameParameter(name),
        overrideParameter(overrideParameterName) {}

  const IFCExtrusionCreationData* extrusion = nullptr;
  const VkHvElement* element = nullptr;
  const VkHvElement* typeElement = nullptr;
  int kind = 0;
  const VkString& name;
  const VkString& description;
  // The name with its keys, for reading it as a parameter.
  const ParameterName& nameParameter;
  // The parameter that overrides the calculated value: set name "." name.
  const ParameterName& overrideParameter;
  // The element with its type, when the caller holds one for all the
  // element's quantities; null to read through one made per quantity.
  const ElementWithType* elementWithType = nullptr;
  // What reading nameParameter as a real gave, for the calculator asked
  // next, whose override look-up reads that name too, and for a later
  // parameter source of the same name; none while it is not read. A caller
  // that knows the element and its type carry no parameter of the name sets
  // it not found: no read is made.
  std::optional<RealParameterRead> nameParameterRead;
  // Set not found by a caller that knows the element and its type carry no
  // parameter of the override name: the calculator's look-up makes no read.
  std::optional<RealParameterRead> overrideParameterRead;
};

// The calculator's value as a quantity of the kind: counts ask the
// calculator for an integer, every other kind for a real;
// VkError(eNotApplicable) when it gives another kind of value.
VkDAIObjectId createQuantityFromCalculator(VkDAI::Model& model, const QuantityRequest& request,
                                           const PropertyCalculator* calculator);

// The element's parameter of that name (else its type's), else, for every
// kind but counts, the built-in parameter; converted from internal units by
// the quantity kind (weights as masses, times as times). A real read of the
// request's own name is taken from the request when noted there
// (nameParameterRead), else made and noted.
VkDAIObjectId createQuantityFromParameter(VkDAI::Model& model, QuantityRequest& request,
                                          const VkHvObjectId& builtInParameter,
                                          const ParameterName& parameterName);

}  // namespace WQ_IFCEXPORT
