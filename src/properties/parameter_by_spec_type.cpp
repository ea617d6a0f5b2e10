/*
 * Maps a parameter's spec type to an IFC measure and writes its internal value accordingly.
 * createPropertyBySpecType finds a rule, converts the value by the rule's spec type or fixed unit,
 * then hands it to the maker the rule names. Without a rule the value becomes a cached real,
 * converted by the caller's unit type. Lengths are recognised by a predicate, other spec types by
 * a table scan. The rules are constant; the units and the IFC version come from the run, so the
 * same input can give different properties in different runs.
 */
#include "properties/parameter_by_spec_type.h"

#include <cmath>
#include <initializer_list>

#include "dai/vk_dai_values.h"
#include "hv/vk_hv_spec_units.h"
#include "hv/vk_hv_units.h"
#include "ifc/unit_registry.h"
#include "kernel/vk_error.h"
#include "properties/measure_properties.h"
#include "properties/property_by_kind.h"
#include "properties/value_type_names.h"
#include "run/export_context.h"
#include "run/export_state.h"
#include "run/fatal_errors.h"

namespace WQ_IFCEXPORT {

namespace {

namespace S = VkHvSpecTypeId;
namespace U = VkHvUnitTypeId;
using namespace PropertyValueTypes;

// Selects the branch in createPropertyBySpecType. kCached shares instances of values that snap;
// kMaker makes a new property and is the one choice that heeds the rule's unitName.
enum class Creator { kMaker, kCached, kColorTemperature, kEfficacy, kCurrency };

// One row of the mapping. A row sets conversion or fixedUnit, or neither, in which case the
// internal number is written unchanged. Were both set, fixedUnit would win, since its conversion
// starts again from the internal value.
struct SpecRule {
  // Addresses of the spec type constants, not copies; the constants themselves are read only when
  // findRule compares them.
  std::initializer_list<const VkHvTypeId*> specs;
  // The spec type whose export unit converts the value; null for none.
  const VkHvTypeId* conversion;
  // A fixed unit the value is converted to instead (forces per length and
  // per area are written in SI units, whatever the project shows).
  const VkHvTypeId* fixedUnit;
  // Decides both the IFC type name and the range test in createMeasureProperty. For example,
  // kSlope is a positive ratio, so a slope of 0 gives the null id and no property.
  PropertyValueType type;
  Creator creator;
  // A named unit of the run the property carries ("FRICTIONLOSS", ...).
  const char* unitName;
};

// The first row that lists a spec type wins, so list each one once. All members of a row convert
// through the row's single conversion entry: a kSectionArea value is scaled with the run's kArea
// unit, not with a unit of its own. A new spec type belongs in an existing row only if its
// internal unit matches that entry's.
const SpecRule kRules[] = {
    {{&S::kAcceleration}, &S::kAcceleration, nullptr, kAccelerationMeasure, Creator::kMaker, ""},
    {{&S::kPulsation}, &S::kPulsation, nullptr, kAngularVelocityMeasure, Creator::kMaker, ""},
    {{&S::kMassPerUnitArea}, &S::kMassPerUnitArea, nullptr, kAreaDensityMeasure, Creator::kMaker, ""},
    {{&S::kArea, &S::kCrossSection, &S::kReinforcementArea, &S::kSectionArea},
     &S::kArea,
     nullptr,
     kAreaMeasure,
     Creator::kMaker,
     ""},
    {{&S::kHvacViscosity, &S::kPipingViscosity},
     &S::kHvacViscosity,
     nullptr,
     kDynamicViscosityMeasure,
     Creator::kMaker,
     ""},
    {{&S::kCurrent}, &S::kCurrent, nullptr, kElectricCurrentMeasure, Creator::kCached, ""},
    {{&S::kElectricalPotential},
     &S::kElectricalPotential,
     nullptr,
     kElectricVoltageMeasure,
     Creator::kMaker,
     ""},
    {{&S::kEnergy, &S::kHvacEnergy}, &S::kEnergy, nullptr, kEnergyMeasure, Creator::kMaker, ""},
    {{&S::kForce, &S::kWeight}, &S::kForce, nullptr, kForceMeasure, Creator::kMaker, ""},
    {{&S::kElectricalFrequency, &S::kStructuralFrequency},
     nullptr,
     nullptr,
     kFrequencyMeasure,
     Creator::kMaker,
     ""},
    {{&S::kHvacPowerDensity}, &S::kHvacPowerDensity, nullptr, kHeatFluxDensityMeasure, Creator::kMaker, ""},
    {{&S::kSpecificHeatOfVaporization},
     &S::kSpecificHeatOfVaporization,
     nullptr,
     kHeatingValueMeasure,
     Creator::kMaker,
     ""},
    {{&S::kIlluminance}, &S::kIlluminance, nullptr, kIlluminanceMeasure, Creator::kMaker, ""},
    {{&S::kPipingDensity}, &S::kPipingDensity, nullptr, kIonConcentrationMeasure, Creator::kMaker, ""},
    {{&S::kIsothermalMoistureCapacity},
     &S::kIsothermalMoistureCapacity,
     nullptr,
     kIsothermalMoistureCapacityMeasure,
     Creator::kMaker,
     ""},
    {{&S::kLinearForce, &S::kWeightPerUnitLength},
     nullptr,
     &U::kNewtonsPerMeter,
     kLinearForceMeasure,
     Creator::kMaker,
     ""},
    {{&S::kLinearMoment}, &S::kLinearMoment, nullptr, kLinearMomentMeasure, Creator::kMaker, ""},
    {{&S::kPointSpringCoefficient},
     &S::kPointSpringCoefficient,
     nullptr,
     kLinearStiffnessMeasure,
     Creator::kMaker,
     ""},
    {{&S::kHvacVelocity, &S::kPipingVelocity, &S::kStructuralVelocity, &S::kSpeed},
     &S::kHvacVelocity,
     nullptr,
     kLinearVelocityMeasure,
     Creator::kMaker,
     ""},
    {{&S::kLuminousFlux}, &S::kLuminousFlux, nullptr, kLuminousFluxMeasure, Creator::kMaker, ""},
    {{&S::kLuminousIntensity},
     &S::kLuminousIntensity,
     nullptr,
     kLuminousIntensityMeasure,
     Creator::kMaker,
     ""},
    {{&S::kMassDensity, &S::kHvacDensity},
     &S::kMassDensity,
     nullptr,
     kMassDensityMeasure,
     Creator::kMaker,
     ""},
    {{&S::kPipingMassPerTime, &S::kHvacMassPerTime},
     &S::kPipingMassPerTime,
     nullptr,
     kMassFlowRateMeasure,
     Creator::kMaker,
     ""},
    {{&S::kMass, &S::kPipingMass}, &S::kMass, nullptr, kMassMeasure, Creator::kMaker, ""},
    {{&S::kMassPerUnitLength, &S::kPipeMassPerUnitLength},
     &S::kMassPerUnitLength,
     nullptr,
     kMassPerLengthMeasure,
     Creator::kMaker,
     ""},
    {{&S::kDiffusivity}, &S::kDiffusivity, nullptr, kMoistureDiffusivityMeasure, Creator::kMaker, ""},
    {{&S::kCurrency}, nullptr, nullptr, kCurrency, Creator::kCurrency, ""},
    {{&S::kMomentOfInertia}, &S::kMomentOfInertia, nullptr, kMomentOfInertiaMeasure, Creator::kMaker, ""},
    {{&S::kAngle, &S::kRotation, &S::kRotationAngle},
     &S::kAngle,
     nullptr,
     kPlaneAngleMeasure,
     Creator::kCached,
     ""},
    {{&S::kAreaForce}, nullptr, &U::kNewtonsPerSquareMeter, kPlanarForceMeasure, Creator::kMaker, ""},
    {{&S::kSlope, &S::kHvacSlope, &S::kPipingSlope, &S::kDemandFactor, &S::kFactor},
     nullptr,
     nullptr,
     kPositiveRatioMeasure,
     Creator::kMaker,
     ""},
    {{&S::kApparentPower, &S::kElectricalPower, &S::kWattage, &S::kCoolingLoad, &S::kHeatGain,
      &S::kHeatingLoad, &S::kHvacPower},
     &S::kHvacPower,
     nullptr,
     kPowerMeasure,
     Creator::kMaker,
     ""},
    {{&S::kHvacPressure, &S::kPipingPressure, &S::kStress},
     &S::kHvacPressure,
     nullptr,
     kPressureMeasure,
     Creator::kMaker,
     ""},
    {{&S::kColorTemperature}, nullptr, nullptr, kReal, Creator::kColorTemperature, ""},
    {{&S::kEfficacy}, &S::kEfficacy, nullptr, kReal, Creator::kEfficacy, ""},
    {{&S::kElectricalResistivity},
     &S::kElectricalResistivity,
     nullptr,
     kReal,
     Creator::kMaker,
     "ELECTRICALRESISTIVITY"},
    {{&S::kHvacFriction}, &S::kHvacFriction, nullptr, kReal, Creator::kMaker, "FRICTIONLOSS"},
    {{&S::kNumber}, nullptr, nullptr, kReal, Creator::kCached, ""},
    {{&S::kAngularSpeed}, &S::kAngularSpeed, nullptr, kRotationalFrequencyMeasure, Creator::kMaker, ""},
    {{&S::kSpecificHeat}, &S::kSpecificHeat, nullptr, kSpecificHeatCapacityMeasure, Creator::kMaker, ""},
    {{&S::kThermalConductivity},
     &S::kThermalConductivity,
     nullptr,
     kThermalConductivityMeasure,
     Creator::kMaker,
     ""},
    {{&S::kThermalExpansionCoefficient},
     &S::kThermalExpansionCoefficient,
     nullptr,
     kThermalExpansionCoefficientMeasure,
     Creator::kMaker,
     ""},
    {{&S::kThermalResistance},
     &S::kThermalResistance,
     nullptr,
     kThermalResistanceMeasure,
     Creator::kMaker,
     ""},
    {{&S::kHeatTransferCoefficient},
     &S::kHeatTransferCoefficient,
     nullptr,
     kThermalTransmittanceMeasure,
     Creator::kMaker,
     ""},
    {{&S::kElectricalTemperature, &S::kHvacTemperature, &S::kPipingTemperature},
     &S::kHvacTemperature,
     nullptr,
     kThermodynamicTemperatureMeasure,
     Creator::kMaker,
     ""},
    {{&S::kTime, &S::kPeriod}, &S::kTime, nullptr, kTimeMeasure, Creator::kMaker, ""},
    {{&S::kMoment}, &S::kMoment, nullptr, kTorqueMeasure, Creator::kMaker, ""},
    {{&S::kPermeability}, &S::kPermeability, nullptr, kVaporPermeabilityMeasure, Creator::kMaker, ""},
    {{&S::kPipingVolume, &S::kReinforcementVolume, &S::kSectionModulus, &S::kVolume},
     &S::kVolume,
     nullptr,
     kVolumeMeasure,
     Creator::kMaker,
     ""},
    {{&S::kAirFlow, &S::kFlow}, &S::kAirFlow, nullptr, kVolumetricFlowRateMeasure, Creator::kMaker, ""},
    {{&S::kWarpingConstant}, &S::kWarpingConstant, nullptr, kWarpingConstantMeasure, Creator::kMaker, ""},
};

// Returns a pointer to a constant with static lifetime, or null when no rule applies; callers
// neither free nor change it.
const SpecRule* findRule(const VkHvTypeId& spec) {
  // Its spec list is empty because the predicate below does the matching. It is static so that its
  // address stays valid after the return.
  static const SpecRule kLengthRule{{}, &S::kLength, nullptr, kLengthMeasure, Creator::kCached, ""};
  // Tested before the table, so a length spec type added to kRules would never be reached there.
  if (vkhvIsLengthSpecType(spec)) return &kLengthRule;
  for (const SpecRule& rule : kRules) {
    for (const VkHvTypeId* member : rule.specs) {
      if (*member == spec) return &rule;
    }
  }
  return nullptr;
}

// A value converted to a unit type, or unconverted when the conversion
// fails (an unknown unit, the empty unit type).
double convertedOrAsIs(double value, const VkHvTypeId& unit) {
  try {
    return VkHvUnitUtils::convertFromInternalUnits(value, unit);
  } catch (const VkError& e) {
    // Sees the error before the fallback value is returned; swapping the two lines would make this
    // call unreachable.
    passOnOutOfMemory(e);
    return value;
  }
}

// Writes a value of any kind under an explicit type name and unit name. It skips the range tests
// of createMeasureProperty, which costs nothing for the present rows with a unit name, as they are
// all kReal. A positive or normalised measure given a unit name would lose its range check here.
VkDAIObjectId typedByKind(VkDAI::Model& model, const VkString& name, std::string_view typeName, double value,
                          PropertyKind kind, const VkAnsiString& unitName) {
  if (!std::isfinite(value)) return VkDAIObjectId();
  return createPropertyByKind(model, name, VkDAI::TypedValue(typeName, value), kind, unitName);
}

}  // namespace

double toExportUnits(const VkHvTypeId& spec, double internalValue) {
  return getUnitRegistry().scaleByUnit(spec, internalValue);
}

VkDAIObjectId createPropertyBySpecType(VkDAI::Model& model, const VkHvTypeId& spec, const VkString& name,
                                       double internalValue, PropertyKind kind, const VkHvTypeId& unitType) {
  const SpecRule* rule = findRule(spec);
  // Area densities are written from IFC4 on; IFC2X3 takes them as reals.
  if (rule && rule->type == kAreaDensityMeasure && exportContext()->isBeforeIfc4()) rule = nullptr;
  if (!rule) {
    // Also taken by area densities before IFC4: they are then converted by the caller's unitType,
    // not by the rule's conversion. Being a cached real, the number may be snapped.
    return createCachedMeasureProperty(model, kReal, name, convertedOrAsIs(internalValue, unitType), kind);
  }
  double value = internalValue;
  if (rule->conversion) value = toExportUnits(*rule->conversion, internalValue);
  // Starts from internalValue rather than value, so two conversions are never stacked.
  if (rule->fixedUnit) value = convertedOrAsIs(internalValue, *rule->fixedUnit);
  switch (rule->creator) {
    case Creator::kCached:
      return createCachedMeasureProperty(model, rule->type, name, value, kind);
    case Creator::kColorTemperature:
      // Takes the internal value because that maker does its own scaling, which is why the row has
      // no conversion. The kind is not passed on: the result is a single value whatever kind was
      // asked for.
      return createColorTemperatureProperty(model, name, internalValue);
    case Creator::kEfficacy:
      // Already scaled by the row's conversion, unlike the colour temperature above. The kind is
      // dropped here too.
      return createLuminousEfficacyProperty(model, name, value);
    case Creator::kCurrency:
      // Goes through typedByKind rather than createCurrencyProperty because the latter makes
      // single values only. The type name depends on the run's currency unit, not on the rule's
      // type.
      return typedByKind(model, name, currencyTypeName(), value, kind, VkAnsiString());
    case Creator::kMaker:
      break;
  }
  // Without a unit name the value passes the range test of its type; with one, it goes on to
  // typedByKind, which can carry the unit.
  if (*rule->unitName == '\0') return createMeasureProperty(model, rule->type, name, value, kind);
  return typedByKind(model, name, ifcValueTypeName(rule->type), value, kind, rule->unitName);
}

VkDAIObjectId createPropertyFromParameterElement(VkDAI::Model& model, const VkHvParamElem* parameter,
                                                 const VkString& name, double internalValue,
                                                 PropertyKind kind) {
  const VkHvParamDef* definition = parameter ? parameter->getParamDef() : nullptr;
  if (!definition) return VkDAIObjectId();
  // No unit type is passed, so the empty default applies: a spec type without a rule is written as
  // the internal number.
  return createPropertyBySpecType(model, definition->getSpecTypeId(), name, internalValue, kind);
}

}  // namespace WQ_IFCEXPORT
