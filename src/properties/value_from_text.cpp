/*
 * Turns a text into a typed IFC value by first asking whether the type is one of the plain number
 * types, then switching over the types that need their own reading. Numbers go through the C
 * library's prefix parsers, so what follows the number is ignored and "12.5 mm" reads as 12.5. A
 * text that cannot be read gives the empty value instead of a zero.
 */
#include "properties/value_from_text.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "dai/vk_dai_values.h"
#include "ifc/unit_registry.h"
#include "properties/label_text.h"
#include "properties/value_type_names.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

using namespace PropertyValueTypes;

// The measures a text reads as a number of, typed by their own name.
bool isNumberType(PropertyValueType type) {
  // Each type listed here needs a name in ifcValueTypeName, since makeValueFromText passes that
  // name on as a C string. The codes from 131 up have none and are handled in its switch.
  switch (type) {
    case kAreaDensityMeasure:
    case kAreaMeasure:
    case kCountMeasure:
    case kElectricCurrentMeasure:
    case kElectricVoltageMeasure:
    case kForceMeasure:
    case kFrequencyMeasure:
    case kHeatFluxDensityMeasure:
    case kIlluminanceMeasure:
    case kLengthMeasure:
    case kLinearForceMeasure:
    case kLinearVelocityMeasure:
    case kLuminousFluxMeasure:
    case kLuminousIntensityMeasure:
    case kMassDensityMeasure:
    case kMassFlowRateMeasure:
    case kMassMeasure:
    case kNormalisedRatioMeasure:
    case kNumericMeasure:
    case kPlanarForceMeasure:
    case kPlaneAngleMeasure:
    case kPositiveLengthMeasure:
    case kPositivePlaneAngleMeasure:
    case kPositiveRatioMeasure:
    case kPowerMeasure:
    case kPressureMeasure:
    case kRatioMeasure:
    case kReal:
    case kRotationalFrequencyMeasure:
    case kSoundPowerMeasure:
    case kSoundPressureMeasure:
    case kThermalTransmittanceMeasure:
    case kThermodynamicTemperatureMeasure:
    case kTimeMeasure:
    case kVolumeMeasure:
    case kVolumetricFlowRateMeasure:
      return true;
    default:
      return false;
  }
}

// The number the text begins with (leading blanks skipped); false when it
// begins with none, so that a word never reads as 0.
bool leadingNumber(const VkString& text, double& value) {
  const wchar_t* start = text.c_str();
  wchar_t* end = nullptr;
  value = std::wcstod(start, &end);
  // wcstod also accepts "inf" and "nan" and returns an infinity on overflow; the finite test
  // refuses these.
  return end != start && std::isfinite(value);
}

// Reads a decimal whole number at the start of the text, so "3.7" gives 3 and "Yes" gives false.
bool leadingInteger(const VkString& text, int& value) {
  const wchar_t* start = text.c_str();
  wchar_t* end = nullptr;
  const long read = std::wcstol(start, &end, 10);
  value = static_cast<int>(read);
  // Where long is wider than int, a number that changes in the cast is refused.
  return end != start && read == value;
}

VkRxValue typedNumber(const VkString& text, const char* typeName) {
  double number = 0.0;
  if (!leadingNumber(text, number)) return VkRxValue();
  return VkDAI::TypedValue(typeName, number);
}

}  // namespace

VkRxValue makeValueFromText(const VkString& text, PropertyValueType type) {
  if (isNumberType(type)) return typedNumber(text, ifcValueTypeName(type).data());
  int integer = 0;
  switch (type) {
    // Any whole number but 0 is true, so "2" gives true here but unknown as a logical.
    case kBoolean:
      if (!leadingInteger(text, integer)) return VkRxValue();
      return VkDAI::TypedValue("IfcBoolean", integer != 0);
    case kInteger:
      if (!leadingInteger(text, integer)) return VkRxValue();
      return VkDAI::TypedValue("IfcInteger", integer);
    case kLogical:
      if (!leadingInteger(text, integer)) return VkRxValue();
      return VkDAI::TypedValue("IfcLogical", integer == 0   ? VkDAI::Logical::kFalse
                                             : integer == 1 ? VkDAI::Logical::kTrue
                                                            : VkDAI::Logical::kUnknown);
    case kIdentifier:
      return VkDAI::TypedValue("IfcIdentifier", narrowLabelText(text));
    case kLabel:
      return VkDAI::TypedValue("IfcLabel", narrowLabelText(text));
    case kText:
      return VkDAI::TypedValue("IfcText", VkAnsiString(text));
    case kColorTemperature:
    case kElectricalEfficacy:
      return typedNumber(text, "IfcReal");
    // An amount is monetary only when the unit registry holds a CURRENCY unit; otherwise it is
    // written as a plain real.
    case kCurrency: {
      const bool monetary = !getUnitRegistry().findNamedUnit("CURRENCY").isNull();
      return typedNumber(text, monetary ? "IfcMonetaryMeasure" : "IfcReal");
    }
    default:
      return VkRxValue();
  }
}

}  // namespace WQ_IFCEXPORT
