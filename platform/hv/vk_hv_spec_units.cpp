/*
 * Answers two questions about spec types from fixed tables: in which unit the file gives a type's
 * values, and which type goes by a given name. The unit lookup tries the length table first and
 * then the unit groups; the name lookup tries the length table and then the further types. The
 * tables serve different ends and do not match: kForce has a unit group but is no further type,
 * while kTime is a further type without a unit group.
 */
#include "hv/vk_hv_spec_units.h"

#include <initializer_list>

namespace {

namespace S = VkHvSpecTypeId;
namespace U = VkHvUnitTypeId;

// The list member only views an array that lives elsewhere. That array lasts as long as kGroups
// because the groups are filled by plain aggregate initialization at namespace scope; a
// constructor taking the list would leave it dangling once the constructor returned.
struct SpecGroup {
  std::initializer_list<const VkHvTypeId*> specs;
  VkHvFileUnitOfSpec unit;
};

// An entry here takes effect in three places: the type counts as a length, its file unit is the
// length unit to the power 1, and it can be found by name. A surface area per unit length belongs
// here because square length over length is a length again.
const VkHvTypeId* const kLengthSpecs[] = {
    &S::kLength,
    &S::kBarDiameter,
    &S::kCableTraySize,
    &S::kConduitSize,
    &S::kCrackWidth,
    &S::kDisplacement,
    &S::kDistance,
    &S::kDuctInsulationThickness,
    &S::kDuctLiningThickness,
    &S::kDuctSize,
    &S::kHvacRoughness,
    &S::kPipeDimension,
    &S::kPipeInsulationThickness,
    &S::kPipeSize,
    &S::kPipingRoughness,
    &S::kReinforcementCover,
    &S::kReinforcementLength,
    &S::kReinforcementSpacing,
    &S::kSectionDimension,
    &S::kSectionProperty,
    &S::kSurfaceAreaPerUnitLength,
    &S::kWireDiameter,
};

// Every spec type the unit set-up of an export converts by a unit factor is
// given in SI here, so that its internal value is what that factor expects.
const SpecGroup kGroups[] = {
    {{&S::kArea, &S::kCrossSection, &S::kReinforcementArea, &S::kSectionArea},
     {VkHvFileUnitOfSpec::kLengthPower, 2, nullptr}},
    {{&S::kVolume, &S::kPipingVolume, &S::kReinforcementVolume, &S::kSectionModulus},
     {VkHvFileUnitOfSpec::kLengthPower, 3, nullptr}},
    {{&S::kAngle, &S::kRotation, &S::kRotationAngle}, {VkHvFileUnitOfSpec::kAngle, 0, nullptr}},
    {{&S::kForce, &S::kWeight}, {VkHvFileUnitOfSpec::kSiUnit, 0, &U::kNewtons}},
    {{&S::kStress, &S::kHvacPressure, &S::kPipingPressure}, {VkHvFileUnitOfSpec::kSiUnit, 0, &U::kPascals}},
    {{&S::kHvacPower, &S::kWattage, &S::kApparentPower, &S::kElectricalPower, &S::kCoolingLoad,
      &S::kHeatingLoad, &S::kHeatGain},
     {VkHvFileUnitOfSpec::kSiUnit, 0, &U::kWatts}},
    {{&S::kAirFlow, &S::kFlow}, {VkHvFileUnitOfSpec::kSiUnit, 0, &U::kCubicMetersPerSecond}},
    {{&S::kHvacTemperature, &S::kElectricalTemperature, &S::kPipingTemperature},
     {VkHvFileUnitOfSpec::kSiUnit, 0, &U::kCelsius}},
    {{&S::kMassDensity, &S::kHvacDensity}, {VkHvFileUnitOfSpec::kSiUnit, 0, &U::kKilogramsPerCubicMeter}},
    {{&S::kCurrent}, {VkHvFileUnitOfSpec::kSiUnit, 0, &U::kAmperes}},
    {{&S::kElectricalPotential}, {VkHvFileUnitOfSpec::kSiUnit, 0, &U::kVolts}},
    {{&S::kIlluminance}, {VkHvFileUnitOfSpec::kSiUnit, 0, &U::kLux}},
    {{&S::kLuminousFlux}, {VkHvFileUnitOfSpec::kSiUnit, 0, &U::kLumens}},
    {{&S::kLuminousIntensity}, {VkHvFileUnitOfSpec::kSiUnit, 0, &U::kCandelas}},
    {{&S::kEfficacy}, {VkHvFileUnitOfSpec::kSiUnit, 0, &U::kLumensPerWatt}},
    {{&S::kHvacVelocity, &S::kPipingVelocity, &S::kStructuralVelocity, &S::kSpeed},
     {VkHvFileUnitOfSpec::kSiUnit, 0, &U::kMetersPerSecond}},
    {{&S::kHvacFriction}, {VkHvFileUnitOfSpec::kSiUnit, 0, &U::kPascalsPerMeter}},
    {{&S::kLinearForce, &S::kWeightPerUnitLength}, {VkHvFileUnitOfSpec::kSiUnit, 0, &U::kNewtonsPerMeter}},
    {{&S::kAreaForce}, {VkHvFileUnitOfSpec::kSiUnit, 0, &U::kNewtonsPerSquareMeter}},
    {{&S::kMomentOfInertia}, {VkHvFileUnitOfSpec::kSiUnit, 0, &U::kMetersToTheFourthPower}},
    {{&S::kHeatTransferCoefficient}, {VkHvFileUnitOfSpec::kSiUnit, 0, &U::kWattsPerSquareMeterKelvin}},
};

// The spec types the reader's own list does not name, besides the lengths.
const VkHvTypeId* const kFurtherSpecs[] = {
    &S::kCrossSection,
    &S::kReinforcementArea,
    &S::kSectionArea,
    &S::kPipingVolume,
    &S::kReinforcementVolume,
    &S::kSectionModulus,
    &S::kRotation,
    &S::kRotationAngle,
    &S::kColorTemperature,
    &S::kApparentPower,
    &S::kElectricalPower,
    &S::kCoolingLoad,
    &S::kHeatingLoad,
    &S::kHeatGain,
    &S::kElectricalFrequency,
    &S::kStructuralFrequency,
    &S::kElectricalTemperature,
    &S::kPipingTemperature,
    &S::kFlow,
    &S::kPipingPressure,
    &S::kAcceleration,
    &S::kPulsation,
    &S::kMassPerUnitArea,
    &S::kHvacViscosity,
    &S::kPipingViscosity,
    &S::kEnergy,
    &S::kHvacEnergy,
    &S::kWeight,
    &S::kHvacPowerDensity,
    &S::kPipingDensity,
    &S::kIsothermalMoistureCapacity,
    &S::kWeightPerUnitLength,
    &S::kLinearMoment,
    &S::kPointSpringCoefficient,
    &S::kPipingVelocity,
    &S::kStructuralVelocity,
    &S::kSpeed,
    &S::kHvacDensity,
    &S::kHvacMassPerTime,
    &S::kPipingMass,
    &S::kMassPerUnitLength,
    &S::kPipeMassPerUnitLength,
    &S::kDiffusivity,
    &S::kHvacSlope,
    &S::kPipingSlope,
    &S::kDemandFactor,
    &S::kFactor,
    &S::kThermalResistance,
    &S::kTime,
    &S::kPeriod,
    &S::kMoment,
    &S::kWarpingConstant,
};

}  // namespace

std::span<const VkHvTypeId* const> vkhvLengthSpecTypes() {
  // The span views a static array, so callers may keep it.
  return kLengthSpecs;
}

bool vkhvIsLengthSpecType(const VkHvTypeId& spec) {
  for (const VkHvTypeId* member : kLengthSpecs) {
    // Names are compared, not addresses, so a caller's own copy of an id matches as well.
    if (member->nameEquals(spec)) return true;
  }
  return false;
}

VkHvFileUnitOfSpec vkhvFileUnitOfSpec(const VkHvTypeId& spec) {
  // Lengths are settled before the groups are searched, so a type entered in both would count as a
  // plain length.
  if (vkhvIsLengthSpecType(spec)) return {VkHvFileUnitOfSpec::kLengthPower, 1, nullptr};
  for (const SpecGroup& group : kGroups) {
    for (const VkHvTypeId* member : group.specs) {
      // The first group that holds the type wins. kCrossSection stops at the first group with
      // power 2, so a file in millimetres gives it in square millimetres; kForce stops at the
      // group whose unit is kNewtons.
      if (member->nameEquals(spec)) return group.unit;
    }
  }
  // A type in neither table, such as kColorTemperature, gets the defaults: kAsGiven, power 0 and a
  // null unit. Callers have to look at kind before they follow unit, which is set for kSiUnit
  // only.
  return {};
}

const VkHvTypeId* vkhvFindFurtherSpecType(std::string_view name) {
  for (const VkHvTypeId* spec : kLengthSpecs) {
    // The whole name has to match. The result points to the shared constant itself, so the caller
    // does not own it.
    if (spec->name().view() == name) return spec;
  }
  for (const VkHvTypeId* spec : kFurtherSpecs) {
    if (spec->name().view() == name) return spec;
  }
  return nullptr;
}
