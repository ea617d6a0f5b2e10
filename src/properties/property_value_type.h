/*
 * Supplies the integer codes by which properties are sorted and told apart. The value type picks
 * the map within PropertyValueCache, while the property kind is part of the key inside it. Both
 * are aliases of the same unsigned type, so the compiler does not notice one passed in place of
 * the other, and argument order needs care.
 */
#pragma once
// The IFC value type of a property, as the position of its defined type in
// the byte-ordered list of the IFC defined value types (0 to 130; see
// value_type_names.cpp), or one of the system's own codes beyond them; the
// kind of IFC property an entry asks for; and the kind of a base quantity.

#include <cstdint>

namespace WQ_IFCEXPORT {

using PropertyValueType = std::uint32_t;

namespace PropertyValueTypes {
// The numbers are list positions, so the gaps between them must stay: closing one up would make a
// code mean another IFC type.
inline constexpr PropertyValueType kAccelerationMeasure = 1;
inline constexpr PropertyValueType kAngularVelocityMeasure = 3;
inline constexpr PropertyValueType kAreaDensityMeasure = 4;
inline constexpr PropertyValueType kAreaMeasure = 5;
// Two states only; a value that can also be unknown belongs to kLogical, which the cache keeps in
// a map of its own by the letter written.
inline constexpr PropertyValueType kBoolean = 6;
inline constexpr PropertyValueType kCountMeasure = 12;
inline constexpr PropertyValueType kDate = 14;
inline constexpr PropertyValueType kDynamicViscosityMeasure = 23;
inline constexpr PropertyValueType kElectricCurrentMeasure = 27;
inline constexpr PropertyValueType kElectricVoltageMeasure = 29;
inline constexpr PropertyValueType kEnergyMeasure = 30;
inline constexpr PropertyValueType kForceMeasure = 34;
inline constexpr PropertyValueType kFrequencyMeasure = 35;
inline constexpr PropertyValueType kHeatFluxDensityMeasure = 37;
inline constexpr PropertyValueType kHeatingValueMeasure = 38;
inline constexpr PropertyValueType kIdentifier = 40;
inline constexpr PropertyValueType kIlluminanceMeasure = 41;
inline constexpr PropertyValueType kInteger = 43;
inline constexpr PropertyValueType kIonConcentrationMeasure = 45;
inline constexpr PropertyValueType kIsothermalMoistureCapacityMeasure = 46;
// What a single or bounded property of a definition falls back to when it names no data type, and
// also the fallback for a table's defining values.
inline constexpr PropertyValueType kLabel = 48;
inline constexpr PropertyValueType kLengthMeasure = 50;
inline constexpr PropertyValueType kLinearForceMeasure = 51;
inline constexpr PropertyValueType kLinearMomentMeasure = 52;
inline constexpr PropertyValueType kLinearStiffnessMeasure = 53;
inline constexpr PropertyValueType kLinearVelocityMeasure = 54;
inline constexpr PropertyValueType kLogical = 55;
inline constexpr PropertyValueType kLuminousFluxMeasure = 56;
inline constexpr PropertyValueType kLuminousIntensityMeasure = 58;
inline constexpr PropertyValueType kMassDensityMeasure = 61;
inline constexpr PropertyValueType kMassFlowRateMeasure = 62;
inline constexpr PropertyValueType kMassMeasure = 63;
inline constexpr PropertyValueType kMassPerLengthMeasure = 64;
inline constexpr PropertyValueType kModulusOfElasticityMeasure = 66;
inline constexpr PropertyValueType kMoistureDiffusivityMeasure = 70;
inline constexpr PropertyValueType kMomentOfInertiaMeasure = 72;
inline constexpr PropertyValueType kMonetaryMeasure = 73;
inline constexpr PropertyValueType kNormalisedRatioMeasure = 76;
inline constexpr PropertyValueType kNumericMeasure = 77;
inline constexpr PropertyValueType kPlanarForceMeasure = 80;
inline constexpr PropertyValueType kPlaneAngleMeasure = 81;
inline constexpr PropertyValueType kPositiveLengthMeasure = 82;
inline constexpr PropertyValueType kPositivePlaneAngleMeasure = 83;
inline constexpr PropertyValueType kPositiveRatioMeasure = 84;
inline constexpr PropertyValueType kPowerMeasure = 85;
inline constexpr PropertyValueType kPressureMeasure = 87;
inline constexpr PropertyValueType kRatioMeasure = 90;
// Follows the same snapping rule as kNumericMeasure but has its own map: 7.5 is shared within each
// type, never between the two, and 7.25 is not on the grid.
inline constexpr PropertyValueType kReal = 91;
inline constexpr PropertyValueType kRotationalFrequencyMeasure = 92;
inline constexpr PropertyValueType kSoundPowerMeasure = 101;
inline constexpr PropertyValueType kSoundPressureMeasure = 103;
inline constexpr PropertyValueType kSpecificHeatCapacityMeasure = 104;
// The fallback for a table's defined values, and the second value type given to single and bounded
// properties.
inline constexpr PropertyValueType kText = 109;
inline constexpr PropertyValueType kThermalConductivityMeasure = 115;
inline constexpr PropertyValueType kThermalExpansionCoefficientMeasure = 116;
inline constexpr PropertyValueType kThermalResistanceMeasure = 117;
inline constexpr PropertyValueType kThermalTransmittanceMeasure = 118;
inline constexpr PropertyValueType kThermodynamicTemperatureMeasure = 119;
inline constexpr PropertyValueType kTime = 120;
inline constexpr PropertyValueType kTimeMeasure = 121;
inline constexpr PropertyValueType kTorqueMeasure = 123;
inline constexpr PropertyValueType kVaporPermeabilityMeasure = 125;
inline constexpr PropertyValueType kVolumeMeasure = 126;
inline constexpr PropertyValueType kVolumetricFlowRateMeasure = 127;
inline constexpr PropertyValueType kWarpingConstantMeasure = 128;
// The system's own codes, beyond the IFC defined types.
inline constexpr PropertyValueType kClassificationReference = 131;
// Kept apart from kThermodynamicTemperatureMeasure, so that code choosing by type can treat the
// two differently and the cache does not mix them.
inline constexpr PropertyValueType kColorTemperature = 132;
inline constexpr PropertyValueType kCurrency = 133;
// New codes of this group must not fall below kDefinedTypeCount. That count equals the first of
// them, 131, so a test for less than it accepts 130 and refuses 131.
inline constexpr PropertyValueType kElectricalEfficacy = 134;
// The number of IFC defined type names (codes 0 to 130).
inline constexpr PropertyValueType kDefinedTypeCount = 131;
}  // namespace PropertyValueTypes

// Which IFC property an entry asks for.
using PropertyKind = std::uint32_t;
namespace PropertyKinds {
// Zero, and the kind a PsdProperty starts with. Since the kind is in the cache keys, a single and
// an enumerated property with the same name and text remain two entries.
inline constexpr PropertyKind kSingleValue = 0;
inline constexpr PropertyKind kEnumeratedValue = 1;
inline constexpr PropertyKind kListValue = 2;
// For this kind, as for enumerated and list values, readPropertyType returns false and
// readDefinition leaves the property out of the set.
inline constexpr PropertyKind kReferenceValue = 3;
// The one kind whose second value type readPropertyType takes from the definition: the first is
// for the defined values, the second for the defining ones.
inline constexpr PropertyKind kTableValue = 4;
inline constexpr PropertyKind kBoundedValue = 5;
}  // namespace PropertyKinds

// Which IFC quantity a quantity entry becomes; kNone creates nothing.
namespace QuantityKinds {
inline constexpr int kNone = 0;
// These are plain ints whose numbers overlap those of PropertyKinds: 2 is a length here and a list
// there, so the two must not be mixed.
inline constexpr int kLength = 2;
inline constexpr int kArea = 3;
inline constexpr int kVolume = 4;
inline constexpr int kWeight = 5;
}  // namespace QuantityKinds

}  // namespace WQ_IFCEXPORT
