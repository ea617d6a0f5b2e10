#pragma once
// Derivers of property and quantity values that the model does not store as
// parameters. Each calculator is a singleton that lives as long as the
// module; descriptions and the calculator registry point to it without
// owning it.

#include <cstdint>
#include <optional>

#include "dai/vk_dai_object_id.h"
#include "ifc/parameter_getters.h"
#include "kernel/vk_array.h"
#include "kernel/vk_string.h"
#include "properties/calculated_value.h"
#include "properties/property_value_type.h"

class VkHvElement;
namespace VkDAI {
class Model;
}

namespace WQ_IFCEXPORT {

class IFCExtrusionCreationData;

// What reading a name as a real on an element with its type gave (see
// getParameterAsDoubleOrType): found or not, and the value read (0 when
// not found).
struct RealParameterRead {
  bool found = false;
  double value = 0.0;
};

// What a calculator is asked to make one property of. The names are the
// caller's, which outlive the request: one is made for every calculated
// property of every element, and copies of them, or their keys made again,
// would cost more than the rest of it.
struct CalculationRequest {
  CalculationRequest(const ParameterName& propertyName, const ParameterName& overrideParameterName)
      : propertyName(propertyName.text()),
        overrideParameterName(overrideParameterName.text()),
        propertyParameter(propertyName),
        overrideParameter(overrideParameterName) {}

  VkDAI::Model* file = nullptr;
  const IFCExtrusionCreationData* extrusion = nullptr;
  const VkHvElement* element = nullptr;
  const VkHvElement* fallbackElement = nullptr;
  const VkString& propertyName;
  // The parameter that overrides the calculated value: set name "." entry name.
  const VkString& overrideParameterName;
  // The two names with their keys, for reading them as parameters.
  const ParameterName& propertyParameter;
  const ParameterName& overrideParameter;
  PropertyValueType valueType = PropertyValueTypes::kLabel;
  std::uint32_t kind = 0;
  // The element with its type, when the caller holds one for all the
  // element's requests; null to read through one made per request.
  const ElementWithType* elementWithType = nullptr;
  // propertyParameter read as a real on the element with its type, when the
  // caller has read it already (a quantity tries its own name as a
  // parameter before its calculator): the override look-up takes it in
  // place of reading the name again. Null: the look-up reads it.
  const RealParameterRead* propertyParameterRead = nullptr;
  // The same for overrideParameter.
  const RealParameterRead* overrideParameterRead = nullptr;
};

class PropertyCalculator {
 public:
  virtual ~PropertyCalculator() = default;
  // The property and quantity names this calculator derives, in its order.
  virtual VkArray<VkAnsiString> getCalculatorNames() const = 0;
  // The value derived for the request's element; none when nothing can be
  // derived. The base derives nothing.
  virtual std::optional<CalculatedValue> calculate(const CalculationRequest& request) const;
  // The property made for the request from calculate's value, of the
  // request's value type; null when nothing can be derived or the type is
  // none a calculator serves. VkError(eNotApplicable) when the value is of
  // another kind than the type needs.
  virtual VkDAIObjectId calculateProperty(const CalculationRequest& request) const;
};

// Names the object a whole property set is related to, in place of the
// element's own instance.
class DescriptionCalculator {
 public:
  virtual ~DescriptionCalculator() = default;
  // The object for the element; null to keep the element's instance.
  virtual VkDAIObjectId findRelatedObject(VkDAI::Model& model, const VkHvElement& element) const = 0;
};

}  // namespace WQ_IFCEXPORT
