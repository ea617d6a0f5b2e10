// The property a calculator's value becomes, by the value type its entry
// asks for. The value is passed on as the calculator gives it (already in
// export units); the makers refuse what the type does not admit.
#include <set>

#include "properties/measure_properties.h"
#include "properties/property_calculator.h"
#include "properties/simple_value_properties.h"

namespace WQ_IFCEXPORT {

namespace {

using namespace PropertyValueTypes;

// The measure types a calculator's real value is written as.
bool isCalculatedMeasureType(PropertyValueType type) {
  // A measure type missing from this set makes no property, even when the calculator gave a value,
  // so a new measure type has to be added here before makeProperty will write it. The set is built
  // once, on the first call.
  static const std::set<PropertyValueType> kTypes = {
      kAreaMeasure,
      kFrequencyMeasure,
      kLengthMeasure,
      kLinearVelocityMeasure,
      kMassDensityMeasure,
      kModulusOfElasticityMeasure,
      kNormalisedRatioMeasure,
      kNumericMeasure,
      kPlaneAngleMeasure,
      kPositiveLengthMeasure,
      kPositivePlaneAngleMeasure,
      kPositiveRatioMeasure,
      kPowerMeasure,
      kPressureMeasure,
      kRatioMeasure,
      kReal,
      kSpecificHeatCapacityMeasure,
      kThermalConductivityMeasure,
      kThermalExpansionCoefficientMeasure,
      kThermalTransmittanceMeasure,
      kThermodynamicTemperatureMeasure,
      kVolumeMeasure,
      kVolumetricFlowRateMeasure,
  };
  return kTypes.contains(type);
}

// The kind of value held must match what the branch of the value type asks for. The getters
// convert nothing: a calculator that gives the integer 3 for kReal makes getDoubleValue throw
// VkError(eNotApplicable).
VkDAIObjectId makeProperty(VkDAI::Model& model, const CalculationRequest& request,
                           const CalculatedValue& value) {
  const VkString& name = request.propertyName;
  const PropertyKind kind = request.kind;
  switch (request.valueType) {
    case kBoolean:
      return createCachedBooleanProperty(model, name, value.getBoolValue(), kind);
    case kCountMeasure:
      return createCountMeasureProperty(model, name, value.getIntValue(), kind);
    case kIdentifier:
      return createCachedIdentifierProperty(model, name, value.getStringValue(), kind);
    case kInteger:
      return createCachedIntegerProperty(model, name, value.getIntValue(), kind);
    case kLabel:
      // Labels are the one type written from a list. A list given for kText or kIdentifier reaches
      // getStringValue and throws.
      return value.isListValue()
                 ? createCachedLabelListProperty(model, VkHvObjectId(), name, value.getListValue(), kind)
                 : createCachedLabelProperty(model, VkHvObjectId(), name, value.getStringValue(), kind);
    case kLogical:
      // A logical is taken from an integer, so a calculator answering this type must give an int
      // and not a bool.
      return createCachedLogicalProperty(model, name, value.getIntValue(), kind);
    case kText:
      return createCachedTextProperty(model, name, value.getStringValue(), kind);
    default:
      // Tested before the value is read, so an unsupported type ends in a null id and not in an
      // exception over the kind of value.
      if (!isCalculatedMeasureType(request.valueType)) return VkDAIObjectId();
      return createCachedMeasureProperty(model, request.valueType, name, value.getDoubleValue(), kind);
  }
}

}  // namespace

// The base calculator derives nothing; one that does not override this gives null properties and
// quantities.
std::optional<CalculatedValue> PropertyCalculator::calculate(const CalculationRequest&) const {
  return std::nullopt;
}

VkDAIObjectId PropertyCalculator::calculateProperty(const CalculationRequest& request) const {
  // Without a model there is nowhere to write the property, so the calculator is not even asked.
  if (!request.file) return VkDAIObjectId();
  const std::optional<CalculatedValue> value = calculate(request);
  if (!value) return VkDAIObjectId();
  return makeProperty(*request.file, request, *value);
}

}  // namespace WQ_IFCEXPORT
