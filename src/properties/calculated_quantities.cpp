/*
 * Turns a number into a single IFC quantity, whether it comes from a calculator or from a
 * parameter of the element. Both routes end in createQuantityOfKind, which drops values that are
 * not positive and finite and picks the creator by kind. The calculator route hands its value on
 * as given, while the parameter route reads internal units and converts them last. The two share
 * the reads noted in the QuantityRequest, so trying one source after the other for the same name
 * need not read the parameter twice.
 */
#include "properties/calculated_quantities.h"

#include <cmath>
#include <optional>

#include "hv/vk_hv_spec_units.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/creators_properties.h"
#include "ifc/parameter_by_id.h"
#include "ifc/parameter_getters.h"
#include "properties/parameter_by_spec_type.h"
#include "properties/property_calculator.h"
#include "properties/property_value_type.h"

namespace WQ_IFCEXPORT {

namespace {

// Compared with the value handed to the creator, which for parameters is the one after conversion
// to export units.
constexpr double kTolerance = 1e-10;

// The spec type a parameter value of the quantity kind is measured in.
const VkHvTypeId* specOfKind(int kind) {
  // Counts have no spec type and fall to the default with the unknown kinds;
  // createQuantityFromParameter therefore deals with counts before it asks here.
  switch (kind) {
    case 1:
    case QuantityKinds::kLength:
      return &VkHvSpecTypeId::kLength;
    case QuantityKinds::kArea:
      return &VkHvSpecTypeId::kArea;
    case QuantityKinds::kVolume:
      return &VkHvSpecTypeId::kVolume;
    case QuantityKinds::kWeight:
      return &VkHvSpecTypeId::kMass;
    case QuantityKinds::kTime:
      return &VkHvSpecTypeId::kTime;
    default:
      return nullptr;
  }
}

// Two names read alike: a quantity mostly names its parameter by its own
// name object.
bool isSameName(const ParameterName& a, const ParameterName& b) {
  // Comparing the addresses first spares the text comparison in the common case.
  return &a == &b || a.text() == b.text();
}

}  // namespace

VkDAIObjectId createQuantityOfKind(VkDAI::Model& model, int kind, const VkString& name,
                                   const VkString& description, double value) {
  // The finite test is needed beside the comparison: NaN <= kTolerance is false, so NaN would
  // otherwise pass.
  if (!std::isfinite(value) || value <= kTolerance) return VkDAIObjectId();
  const VkDAIObjectId noUnit;
  switch (kind) {
    case 1:
    case QuantityKinds::kLength:
      return createIfcQuantityLength(&model, name, description, noUnit, value);
    case QuantityKinds::kArea:
      return createIfcQuantityArea(&model, name, description, noUnit, value);
    case QuantityKinds::kVolume:
      return createIfcQuantityVolume(&model, name, description, noUnit, value);
    case QuantityKinds::kWeight:
      return createIfcQuantityWeight(&model, name, description, noUnit, value);
    case QuantityKinds::kCount:
      // The cast cuts off any fraction. The callers in this file pass whole integers widened to
      // double, so a count of 3 arrives as 3.0 and is written as 3.
      return createIfcQuantityCount(&model, name, description, noUnit, static_cast<int>(value));
    case QuantityKinds::kTime:
      return createIfcQuantityTime(&model, name, description, noUnit, value);
    default:
      return VkDAIObjectId();
  }
}

// Calls calculate directly and not calculateProperty, since the value is to become a quantity. A
// null calculator or a calculator without an answer gives a null id.
VkDAIObjectId createQuantityFromCalculator(VkDAI::Model& model, const QuantityRequest& request,
                                           const PropertyCalculator* calculator) {
  if (!calculator) return VkDAIObjectId();
  CalculationRequest asked(request.nameParameter, request.overrideParameter);
  asked.file = &model;
  asked.extrusion = request.extrusion;
  asked.element = request.element;
  asked.fallbackElement = request.typeElement;
  asked.elementWithType = request.elementWithType;
  // The request for the calculator points into the optional of the caller's request, which
  // outlives the call. Left null, the pointer tells the look-up to read the parameter itself.
  if (request.nameParameterRead) asked.propertyParameterRead = &*request.nameParameterRead;
  if (request.overrideParameterRead) asked.overrideParameterRead = &*request.overrideParameterRead;
  const std::optional<CalculatedValue> value = calculator->calculate(asked);
  if (!value) return VkDAIObjectId();
  // The kind decides which getter is used, and a value of the other kind throws: a calculator used
  // for counts must give an int, one for lengths a double.
  const double number =
      request.kind == QuantityKinds::kCount ? value->getIntValue() : value->getDoubleValue();
  return createQuantityOfKind(model, request.kind, request.name, request.description, number);
}

VkDAIObjectId createQuantityFromParameter(VkDAI::Model& model, QuantityRequest& request,
                                          const VkHvObjectId& builtInParameter,
                                          const ParameterName& parameterName) {
  // An empty name is allowed as long as there is a built-in parameter to read instead.
  const bool named = !parameterName.text().isEmpty();
  if (!request.element || (!named && builtInParameter.isNull())) return VkDAIObjectId();
  const ElementWithTypeInUse element(*request.element, request.elementWithType);
  // Counts need a name, are read as integers without unit conversion and never fall back to the
  // built-in parameter. The read is not noted, because the note holds a real.
  if (request.kind == QuantityKinds::kCount) {
    int count = 0;
    if (!named || !getParameterAsIntOrType(*element, parameterName, count)) return VkDAIObjectId();
    return createQuantityOfKind(model, request.kind, request.name, request.description, count);
  }
  const VkHvTypeId* spec = specOfKind(request.kind);
  if (!spec) return VkDAIObjectId();
  double value = 0.0;
  bool found = false;
  const bool ownName = named && isSameName(parameterName, request.nameParameter);
  // A noted miss counts as much as a noted value: no read is made, and the built-in parameter is
  // tried next.
  if (ownName && request.nameParameterRead) {
    found = request.nameParameterRead->found;
    value = request.nameParameterRead->value;
  } else if (named) {
    found = getParameterAsDoubleOrType(*element, parameterName, value) != nullptr;
    // Noted whether found or not, and in internal units, so a later source of the same name can
    // convert it by its own kind.
    if (ownName) request.nameParameterRead = RealParameterRead{found, value};
  }
  // The fallback depends on whether the named parameter exists, not on its value. A named
  // parameter holding 0 is found, so the built-in one is not read and createQuantityOfKind then
  // makes no quantity.
  if (!found && !builtInParameter.isNull())
    found = getParameterDoubleByIdOrType(request.element, builtInParameter, value) == eOk;
  if (!found) return VkDAIObjectId();
  return createQuantityOfKind(model, request.kind, request.name, request.description,
                              toExportUnits(*spec, value));
}

}  // namespace WQ_IFCEXPORT
