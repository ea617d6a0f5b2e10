/*
 * Translates the names used by definition files into codes, and value type codes back into names.
 * Value types live in one sorted array whose positions are the codes, so a name is found by binary
 * search and a code by plain indexing. Property kinds and quantity kinds have codes unrelated to
 * any order and use small maps instead. An unknown name is not reported as an error: each lookup
 * from a name falls back to a default code, which the caller cannot tell from a real match.
 */
#include "properties/value_type_names.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace WQ_IFCEXPORT {

namespace {

// The IFC defined value types in byte order: a type's code is its position.
constexpr std::string_view kDefinedTypes[] = {"IfcAbsorbedDoseMeasure",
                                              "IfcAccelerationMeasure",
                                              "IfcAmountOfSubstanceMeasure",
                                              "IfcAngularVelocityMeasure",
                                              "IfcAreaDensityMeasure",
                                              "IfcAreaMeasure",
                                              "IfcBoolean",
                                              "IfcBoxAlignment",
                                              "IfcCardinalPointReference",
                                              "IfcComplexNumber",
                                              "IfcCompoundPlaneAngleMeasure",
                                              "IfcContextDependentMeasure",
                                              "IfcCountMeasure",
                                              "IfcCurvatureMeasure",
                                              "IfcDate",
                                              "IfcDateTime",
                                              "IfcDayInMonthNumber",
                                              "IfcDayInWeekNumber",
                                              "IfcDaylightSavingHour",
                                              "IfcDescriptiveMeasure",
                                              "IfcDimensionCount",
                                              "IfcDoseEquivalentMeasure",
                                              "IfcDuration",
                                              "IfcDynamicViscosityMeasure",
                                              "IfcElectricCapacitanceMeasure",
                                              "IfcElectricChargeMeasure",
                                              "IfcElectricConductanceMeasure",
                                              "IfcElectricCurrentMeasure",
                                              "IfcElectricResistanceMeasure",
                                              "IfcElectricVoltageMeasure",
                                              "IfcEnergyMeasure",
                                              "IfcFontStyle",
                                              "IfcFontVariant",
                                              "IfcFontWeight",
                                              "IfcForceMeasure",
                                              "IfcFrequencyMeasure",
                                              "IfcGloballyUniqueId",
                                              "IfcHeatFluxDensityMeasure",
                                              "IfcHeatingValueMeasure",
                                              "IfcHourInDay",
                                              "IfcIdentifier",
                                              "IfcIlluminanceMeasure",
                                              "IfcInductanceMeasure",
                                              "IfcInteger",
                                              "IfcIntegerCountRateMeasure",
                                              "IfcIonConcentrationMeasure",
                                              "IfcIsothermalMoistureCapacityMeasure",
                                              "IfcKinematicViscosityMeasure",
                                              "IfcLabel",
                                              "IfcLanguageId",
                                              "IfcLengthMeasure",
                                              "IfcLinearForceMeasure",
                                              "IfcLinearMomentMeasure",
                                              "IfcLinearStiffnessMeasure",
                                              "IfcLinearVelocityMeasure",
                                              "IfcLogical",
                                              "IfcLuminousFluxMeasure",
                                              "IfcLuminousIntensityDistributionMeasure",
                                              "IfcLuminousIntensityMeasure",
                                              "IfcMagneticFluxDensityMeasure",
                                              "IfcMagneticFluxMeasure",
                                              "IfcMassDensityMeasure",
                                              "IfcMassFlowRateMeasure",
                                              "IfcMassMeasure",
                                              "IfcMassPerLengthMeasure",
                                              "IfcMinuteInHour",
                                              "IfcModulusOfElasticityMeasure",
                                              "IfcModulusOfLinearSubgradeReactionMeasure",
                                              "IfcModulusOfRotationalSubgradeReactionMeasure",
                                              "IfcModulusOfSubgradeReactionMeasure",
                                              "IfcMoistureDiffusivityMeasure",
                                              "IfcMolecularWeightMeasure",
                                              "IfcMomentOfInertiaMeasure",
                                              "IfcMonetaryMeasure",
                                              "IfcMonthInYearNumber",
                                              "IfcNonNegativeLengthMeasure",
                                              "IfcNormalisedRatioMeasure",
                                              "IfcNumericMeasure",
                                              "IfcPHMeasure",
                                              "IfcParameterValue",
                                              "IfcPlanarForceMeasure",
                                              "IfcPlaneAngleMeasure",
                                              "IfcPositiveLengthMeasure",
                                              "IfcPositivePlaneAngleMeasure",
                                              "IfcPositiveRatioMeasure",
                                              "IfcPowerMeasure",
                                              "IfcPresentableText",
                                              "IfcPressureMeasure",
                                              "IfcPropertySetDefinitionSet",
                                              "IfcRadioActivityMeasure",
                                              "IfcRatioMeasure",
                                              "IfcReal",
                                              "IfcRotationalFrequencyMeasure",
                                              "IfcRotationalMassMeasure",
                                              "IfcRotationalStiffnessMeasure",
                                              "IfcSecondInMinute",
                                              "IfcSectionModulusMeasure",
                                              "IfcSectionalAreaIntegralMeasure",
                                              "IfcShearModulusMeasure",
                                              "IfcSolidAngleMeasure",
                                              "IfcSoundPowerLevelMeasure",
                                              "IfcSoundPowerMeasure",
                                              "IfcSoundPressureLevelMeasure",
                                              "IfcSoundPressureMeasure",
                                              "IfcSpecificHeatCapacityMeasure",
                                              "IfcSpecularExponent",
                                              "IfcSpecularRoughness",
                                              "IfcTemperatureGradientMeasure",
                                              "IfcTemperatureRateOfChangeMeasure",
                                              "IfcText",
                                              "IfcTextAlignment",
                                              "IfcTextDecoration",
                                              "IfcTextFontName",
                                              "IfcTextTransformation",
                                              "IfcThermalAdmittanceMeasure",
                                              "IfcThermalConductivityMeasure",
                                              "IfcThermalExpansionCoefficientMeasure",
                                              "IfcThermalResistanceMeasure",
                                              "IfcThermalTransmittanceMeasure",
                                              "IfcThermodynamicTemperatureMeasure",
                                              "IfcTime",
                                              "IfcTimeMeasure",
                                              "IfcTimeStamp",
                                              "IfcTorqueMeasure",
                                              "IfcURIReference",
                                              "IfcVaporPermeabilityMeasure",
                                              "IfcVolumeMeasure",
                                              "IfcVolumetricFlowRateMeasure",
                                              "IfcWarpingConstantMeasure",
                                              "IfcWarpingMomentMeasure",
                                              "IfcYearNumber"};
// Stops the build when an entry is added or removed without changing the count. The array holds
// 131 names, codes 0 to 130, so the system's own codes can start at 131. The check does not see
// two entries that were swapped; that would break both the codes and the binary search. An
// insertion also shifts each later code, including those written as numbers in
// user_property_types.cpp, such as 50 for IfcLengthMeasure.
static_assert(std::size(kDefinedTypes) == PropertyValueTypes::kDefinedTypeCount);

// The map sorts its keys itself, so entries may be listed in any order, unlike the type array. The
// keys are views that own no characters; they must refer to text that lives as long as the map, as
// string literals do.
template <class Code>
using NameTable = std::map<std::string_view, Code>;

}  // namespace

// Finds the first entry not less than the name and accepts it only if it is equal. "IfcText" stops
// at position 109, ahead of "IfcTextAlignment", and returns 109. Byte order puts capitals before
// small letters, which is why "IfcPHMeasure" comes before "IfcParameterValue"; a new name has to
// be placed by the same rule.
PropertyValueType ifcValueTypeFromName(std::string_view name) {
  // The list is in byte order, which is the order a binary search needs.
  const auto found = std::lower_bound(std::begin(kDefinedTypes), std::end(kDefinedTypes), name);
  // Both tests are needed, in this order. "ifctext" sorts after every entry because 'i' follows
  // 'I', so the search returns the end, which must not be dereferenced. "IfcAreas" stops at
  // "IfcBoolean", a real entry but a different name. An empty name stops at the first entry and
  // fails the comparison too. All three become a label.
  if (found == std::end(kDefinedTypes) || *found != name) return PropertyValueTypes::kLabel;
  // The distance from the start of the array is the code itself, so no separate code is stored
  // beside the name.
  return static_cast<PropertyValueType>(found - std::begin(kDefinedTypes));
}

// The reverse of ifcValueTypeFromName: code 109 gives "IfcText", and that name gives 109 again.
// The view refers to a string literal, so it stays valid for the whole run and its data() ends in
// a null character, which makeValueFromText relies on when it passes the name as a C string.
std::string_view ifcValueTypeName(PropertyValueType type) {
  // The system's own codes, 131 and up, lie beyond the array and get an empty view. Its data() is
  // a null pointer, so a caller that needs a C string has to rule these codes out first.
  return type < PropertyValueTypes::kDefinedTypeCount ? kDefinedTypes[type] : std::string_view();
}

// The keys are in small letters throughout and nothing here changes the case of the name, so
// "TypePropertyListValue" is not found and counts as a single value.
PropertyKind psdPropertyKindFromName(std::string_view name) {
  // The map is built on the first call and kept for later ones; the language makes this
  // initialization happen once even when several threads call at the same time. As the map is
  // const, calls after that only read it.
  static const NameTable<PropertyKind> kKinds = {
      {"typepropertysinglevalue", PropertyKinds::kSingleValue},
      {"typepropertyenumeratedvalue", PropertyKinds::kEnumeratedValue},
      {"typepropertylistvalue", PropertyKinds::kListValue},
      {"typepropertyreferencevalue", PropertyKinds::kReferenceValue},
      {"typepropertytablevalue", PropertyKinds::kTableValue},
      {"typepropertyboundedvalue", PropertyKinds::kBoundedValue}};
  const auto found = kKinds.find(name);
  // The end test comes first because the end iterator has no element to read. A property of
  // unknown kind is thus still treated as a property, with a single value.
  return found == kKinds.end() ? PropertyKinds::kSingleValue : found->second;
}

// Returns a plain int, unlike the property kind lookup. Names are matched with their capitals and
// underscore, so "q_area" gives no kind.
int qtoQuantityKindFromName(std::string_view name) {
  // "Q_REAL" is listed although its code equals the fallback: a plain real number has no quantity
  // kind. The result therefore does not show whether the name was a known one.
  static const NameTable<int> kKinds = {{"Q_REAL", QuantityKinds::kNone},
                                        {"Q_LENGTH", QuantityKinds::kLength},
                                        {"Q_AREA", QuantityKinds::kArea},
                                        {"Q_VOLUME", QuantityKinds::kVolume},
                                        {"Q_WEIGHT", QuantityKinds::kWeight}};
  const auto found = kKinds.find(name);
  return found == kKinds.end() ? QuantityKinds::kNone : found->second;
}

}  // namespace WQ_IFCEXPORT
