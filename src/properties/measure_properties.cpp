/*
 * Turns a number into one property object in two steps: the number is checked, and perhaps
 * snapped, then wrapped in a typed value and handed to createPropertyByKind.
 * createCachedMeasureProperty sits on top of createMeasureProperty and falls back to it when a
 * value does not snap. Colour temperature, efficacy and currency go through singleValue instead,
 * which tests only that the number is finite. The unit registry and the value cache are run state,
 * fetched on each call.
 */
#include "properties/measure_properties.h"

#include <cmath>
#include <optional>

#include "dai/vk_dai_values.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/unit_registry.h"
#include "properties/property_by_kind.h"
#include "properties/property_value_cache.h"
#include "properties/value_type_names.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

using namespace PropertyValueTypes;

constexpr double kTolerance = 1e-10;

// The value as its type admits it; nothing when it does not.
std::optional<double> admitted(PropertyValueType type, double value) {
  // Must come first: NaN compares false with everything, so it would pass the range tests below.
  if (!std::isfinite(value)) return std::nullopt;
  switch (type) {
    case kPositiveLengthMeasure:
    case kPositivePlaneAngleMeasure:
    case kPositiveRatioMeasure:
      if (value <= kTolerance) return std::nullopt;
      return value;
    case kNormalisedRatioMeasure:
      if (value < -kTolerance || value > 1.0 + kTolerance) return std::nullopt;
      // Rounding noise is clamped to the bound: 1.00000000005 is written as 1.0, while 1.01 was
      // refused above.
      return std::fmin(std::fmax(value, 0.0), 1.0);
    default:
      return value;
  }
}

// The snapped value of a cacheable type; nothing for a value that does not
// snap and for a type without a rule.
std::optional<double> snapped(PropertyValueType type, double value) {
  switch (type) {
    case kElectricCurrentMeasure:
    case kElectricVoltageMeasure:
      return snapToMultiple(value, 5.0);
    case kLengthMeasure:
      // snapLength gets the length twice: taken back to internal units, then as given in export
      // units.
      return snapLength(getUnitRegistry().unscaleByUnit(VkHvSpecTypeId::kLength, value), value);
    case kNumericMeasure:
    case kReal:
      return snapToHalfUpToTen(value);
    case kPlaneAngleMeasure:
    case kPositivePlaneAngleMeasure:
      return snapToMultiple(value, 15.0);
    case kPowerMeasure:
      return snapToFiveUpTo300(value);
    case kThermalTransmittanceMeasure:
      return snapToTwentiethUpToSix(value);
    case kThermodynamicTemperatureMeasure:
      return snapToHalf(value);
    // Nothing here means "do not cache", not "refuse": the caller then makes the property from the
    // unsnapped value.
    default:
      return std::nullopt;
  }
}

VkDAIObjectId singleValue(VkDAI::Model& model, const VkString& name, const char* typeName, double value,
                          const VkAnsiString& unitName) {
  if (!std::isfinite(value)) return VkDAIObjectId();
  return createPropertyByKind(model, name, VkDAI::TypedValue(typeName, value), PropertyKinds::kSingleValue,
                              unitName);
}

}  // namespace

VkDAIObjectId createMeasureProperty(VkDAI::Model& model, PropertyValueType type, const VkString& name,
                                    double value, PropertyKind kind) {
  const std::optional<double> admittedValue = admitted(type, value);
  if (!admittedValue) return VkDAIObjectId();
  return createPropertyByKind(model, name, VkDAI::TypedValue(ifcValueTypeName(type), *admittedValue), kind,
                              VkAnsiString());
}

VkDAIObjectId createCachedMeasureProperty(VkDAI::Model& model, PropertyValueType type, const VkString& name,
                                          double value, PropertyKind kind) {
  // Keeps NaN and infinities away from the snapping functions and out of the cache keys.
  if (!std::isfinite(value)) return VkDAIObjectId();
  const std::optional<double> snappedValue = snapped(type, value);
  if (!snappedValue) return createMeasureProperty(model, type, name, value, kind);
  // The type selects the table, so the key holds only name, value, kind and unit name. The
  // property is built from the snapped value, not the caller's: two voltages that both snap to 230
  // share one instance reading 230, whichever came first.
  return findOrMake(getPropertyValueCache().measureValues(type),
                    MeasureValueKey(name, *snappedValue, kind, VkAnsiString()),
                    [&] { return createMeasureProperty(model, type, name, *snappedValue, kind); });
}

VkDAIObjectId createCountMeasureProperty(VkDAI::Model& model, const VkString& name, int value,
                                         PropertyKind kind) {
  return createPropertyByKind(model, name, VkDAI::TypedValue("IfcCountMeasure", value), kind, VkAnsiString());
}

VkDAIObjectId createRealCountMeasureProperty(VkDAI::Model& model, const VkString& name, double value,
                                             PropertyKind kind) {
  // Only finiteness is tested for this type, so 2.5 or a negative count is accepted.
  return createMeasureProperty(model, kCountMeasure, name, value, kind);
}

VkDAIObjectId createColorTemperatureProperty(VkDAI::Model& model, const VkString& name,
                                             double internalValue) {
  // The scaling happens here, so callers must pass the internal value; one already in export units
  // would be converted twice.
  const double value = getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kColorTemperature, internalValue);
  return singleValue(model, name, "IfcReal", value, "COLORTEMPERATURE");
}

VkDAIObjectId createLuminousEfficacyProperty(VkDAI::Model& model, const VkString& name, double value) {
  return singleValue(model, name, "IfcReal", value, "LUMINOUSEFFICACY");
}

const char* currencyTypeName() {
  return getUnitRegistry().findNamedUnit("CURRENCY").isNull() ? "IfcReal" : "IfcMonetaryMeasure";
}

VkDAIObjectId createCurrencyProperty(VkDAI::Model& model, const VkString& name, double value) {
  return singleValue(model, name, currencyTypeName(), value, VkAnsiString());
}

}  // namespace WQ_IFCEXPORT
