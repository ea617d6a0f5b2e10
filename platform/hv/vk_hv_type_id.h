/*
 * Wraps an identifier text in a small value type and declares well-known ids as constants, in one
 * namespace for each kind. Equality and ordering look at the whole text, version included, so ids
 * can be keys of sorted containers, while nameEquals() and name() parse the text when called.
 * Construction validates nothing; malformed text shows only in what the parsing methods return.
 * All kinds share the one class, so the compiler accepts a unit id where a spec id is meant, and
 * only the prefix tells them apart at run time.
 */
#pragma once
// VkHvTypeId is a named identifier of the database's open-ended kinds: spec
// types (what a value measures), unit types, symbol types, parameter groups
// and parameter types. The text is "<namespace>:<name>-<version>"; two ids
// with the same name and different versions are nameEquals but not equal.
// The constants below are the ids the database and its model file know.

#include "kernel/vk_string.h"

// No method changes the text after construction; an id takes another value only by assignment of a
// whole VkHvTypeId. Copying and moving are left to the string member.
class VkHvTypeId {
 public:
  // Lets an id be a member or a local before its value is known. Such an id compares equal to
  // kEmpty, as both hold a default-constructed string.
  VkHvTypeId() = default;
  // Explicit, so a string doesn't turn into an id unnoticed, for instance as one side of ==. The
  // text is stored as given, without a check for namespace or version.
  explicit VkHvTypeId(VkAnsiString typeId) : m_typeId(std::move(typeId)) {}

  // Only declared here, because the class is still incomplete at this point and can't yet contain
  // an object of itself, even a static one; the source file defines it.
  static const VkHvTypeId kEmpty;

  // Refers to the member itself, so it lasts no longer than the id. Copy the string when the id is
  // a temporary.
  const VkAnsiString& typeId() const { return m_typeId; }
  // Tests for missing text, not for a well-formed id: "length", with neither namespace nor
  // version, is not empty.
  bool isEmpty() const { return m_typeId.isEmpty(); }
  // Equal up to the version suffix ("-1.0.0").
  bool nameEquals(const VkHvTypeId& other) const;
  // The part between the namespace and the version ("length" of "spec:length-1.0.0").
  VkAnsiString name() const;

  // "spec:length-1.0.0" and "spec:length-2.0.0" differ here; use nameEquals() where an id written
  // with another version should still match.
  friend bool operator==(const VkHvTypeId& a, const VkHvTypeId& b) { return a.m_typeId == b.m_typeId; }
  // Looks at the same whole text as ==, so a std::map or std::set keeps two versions of one name
  // as separate keys, and a lookup finds only the exact version. The order is one of text and says
  // nothing about size or rank.
  friend bool operator<(const VkHvTypeId& a, const VkHvTypeId& b) { return a.m_typeId < b.m_typeId; }

 private:
  // The only state. Namespace, name and version aren't stored apart, so name() and nameEquals()
  // search the text on each call.
  VkAnsiString m_typeId;
};

// What a parameter value measures.
namespace VkHvSpecTypeId {
// Without extern, a const at namespace scope would be private to each source file that includes
// this header; with it, the program shares one object. These are objects of class type and not
// integers, so they can't be case labels: callers compare with == or look them up in a container.
extern const VkHvTypeId kCustom;
extern const VkHvTypeId kNumber;
extern const VkHvTypeId kLength;
extern const VkHvTypeId kArea;
extern const VkHvTypeId kVolume;
extern const VkHvTypeId kAngle;
extern const VkHvTypeId kSlope;
extern const VkHvTypeId kForce;
extern const VkHvTypeId kStress;
extern const VkHvTypeId kMassDensity;
extern const VkHvTypeId kHvacTemperature;
extern const VkHvTypeId kHvacPressure;
extern const VkHvTypeId kHvacPower;
extern const VkHvTypeId kAirFlow;
extern const VkHvTypeId kCurrency;
extern const VkHvTypeId kThermalConductivity;
extern const VkHvTypeId kThermalExpansionCoefficient;
extern const VkHvTypeId kSpecificHeat;
extern const VkHvTypeId kSpecificHeatOfVaporization;
extern const VkHvTypeId kPermeability;
extern const VkHvTypeId kElectricalResistivity;
extern const VkHvTypeId kHeatTransferCoefficient;
extern const VkHvTypeId kMass;
extern const VkHvTypeId kCurrent;
extern const VkHvTypeId kElectricalPotential;
extern const VkHvTypeId kIlluminance;
extern const VkHvTypeId kLuminousFlux;
extern const VkHvTypeId kLuminousIntensity;
extern const VkHvTypeId kMomentOfInertia;
extern const VkHvTypeId kPipingMassPerTime;
extern const VkHvTypeId kAngularSpeed;
extern const VkHvTypeId kEfficacy;
extern const VkHvTypeId kWattage;
extern const VkHvTypeId kHvacVelocity;
extern const VkHvTypeId kHvacFriction;
// kForce, kLinearForce and kAreaForce are three unrelated names to this class. nameEquals()
// ignores a version, not a variation of the quantity, so code that handles forces must list each
// one.
extern const VkHvTypeId kLinearForce;
extern const VkHvTypeId kAreaForce;
// The further measures of parameter values (sizes, loads, MEP and
// structural quantities).
extern const VkHvTypeId kCrossSection;
extern const VkHvTypeId kReinforcementArea;
extern const VkHvTypeId kSectionArea;
extern const VkHvTypeId kBarDiameter;
extern const VkHvTypeId kCrackWidth;
extern const VkHvTypeId kDisplacement;
extern const VkHvTypeId kCableTraySize;
extern const VkHvTypeId kConduitSize;
extern const VkHvTypeId kDistance;
extern const VkHvTypeId kDuctInsulationThickness;
extern const VkHvTypeId kDuctLiningThickness;
extern const VkHvTypeId kDuctSize;
extern const VkHvTypeId kHvacRoughness;
extern const VkHvTypeId kPipeDimension;
extern const VkHvTypeId kPipeInsulationThickness;
extern const VkHvTypeId kPipeSize;
extern const VkHvTypeId kPipingRoughness;
extern const VkHvTypeId kReinforcementCover;
extern const VkHvTypeId kReinforcementLength;
extern const VkHvTypeId kReinforcementSpacing;
extern const VkHvTypeId kSectionDimension;
extern const VkHvTypeId kSectionProperty;
extern const VkHvTypeId kSurfaceAreaPerUnitLength;
extern const VkHvTypeId kWireDiameter;
extern const VkHvTypeId kPipingVolume;
extern const VkHvTypeId kReinforcementVolume;
extern const VkHvTypeId kSectionModulus;
extern const VkHvTypeId kRotation;
extern const VkHvTypeId kRotationAngle;
extern const VkHvTypeId kColorTemperature;
extern const VkHvTypeId kApparentPower;
extern const VkHvTypeId kElectricalPower;
extern const VkHvTypeId kCoolingLoad;
extern const VkHvTypeId kHeatingLoad;
extern const VkHvTypeId kHeatGain;
extern const VkHvTypeId kElectricalFrequency;
extern const VkHvTypeId kStructuralFrequency;
extern const VkHvTypeId kElectricalTemperature;
extern const VkHvTypeId kPipingTemperature;
extern const VkHvTypeId kFlow;
extern const VkHvTypeId kPipingPressure;
extern const VkHvTypeId kAcceleration;
extern const VkHvTypeId kPulsation;
extern const VkHvTypeId kMassPerUnitArea;
extern const VkHvTypeId kHvacViscosity;
extern const VkHvTypeId kPipingViscosity;
extern const VkHvTypeId kEnergy;
extern const VkHvTypeId kHvacEnergy;
extern const VkHvTypeId kWeight;
extern const VkHvTypeId kHvacPowerDensity;
extern const VkHvTypeId kPipingDensity;
extern const VkHvTypeId kIsothermalMoistureCapacity;
extern const VkHvTypeId kWeightPerUnitLength;
extern const VkHvTypeId kLinearMoment;
extern const VkHvTypeId kPointSpringCoefficient;
extern const VkHvTypeId kPipingVelocity;
extern const VkHvTypeId kStructuralVelocity;
extern const VkHvTypeId kSpeed;
extern const VkHvTypeId kHvacDensity;
extern const VkHvTypeId kHvacMassPerTime;
extern const VkHvTypeId kPipingMass;
extern const VkHvTypeId kMassPerUnitLength;
extern const VkHvTypeId kPipeMassPerUnitLength;
extern const VkHvTypeId kDiffusivity;
extern const VkHvTypeId kHvacSlope;
extern const VkHvTypeId kPipingSlope;
extern const VkHvTypeId kDemandFactor;
extern const VkHvTypeId kFactor;
extern const VkHvTypeId kThermalResistance;
extern const VkHvTypeId kTime;
extern const VkHvTypeId kPeriod;
extern const VkHvTypeId kMoment;
extern const VkHvTypeId kWarpingConstant;
// Non-measurable kinds of value.
extern const VkHvTypeId kString;
// kBoolean and kInteger have the same "spec:" prefix as the measures above, so the prefix alone
// doesn't tell whether a value can have a unit; code that needs to know must test for these ids.
extern const VkHvTypeId kBoolean;
extern const VkHvTypeId kInteger;
namespace Reference {
// A parameter whose value is the id of a material element.
extern const VkHvTypeId kMaterial;
// A parameter whose value is the id of some other element.
extern const VkHvTypeId kElement;
}  // namespace Reference
}  // namespace VkHvSpecTypeId

// Units in which values are shown or given.
namespace VkHvUnitTypeId {
// Nothing in the type pairs a unit with a spec: kFeet compiles as well beside kArea as beside
// kLength. Code that chooses a unit for a value must keep that relation itself.
extern const VkHvTypeId kCustom;
extern const VkHvTypeId kGeneral;
extern const VkHvTypeId kFeet;
extern const VkHvTypeId kInches;
extern const VkHvTypeId kMeters;
extern const VkHvTypeId kDecimeters;
extern const VkHvTypeId kCentimeters;
extern const VkHvTypeId kMillimeters;
extern const VkHvTypeId kSquareFeet;
extern const VkHvTypeId kSquareInches;
extern const VkHvTypeId kSquareMeters;
extern const VkHvTypeId kSquareMillimeters;
extern const VkHvTypeId kCubicFeet;
extern const VkHvTypeId kCubicInches;
extern const VkHvTypeId kCubicMeters;
extern const VkHvTypeId kLiters;
extern const VkHvTypeId kRadians;
extern const VkHvTypeId kDegrees;
extern const VkHvTypeId kGradians;
extern const VkHvTypeId kNewtons;
extern const VkHvTypeId kKilonewtons;
extern const VkHvTypeId kNewtonsPerMeter;
// The same physical unit as kPascals, but another id with another name, so neither == nor
// nameEquals() matches the two. Code that groups units by size must treat both.
extern const VkHvTypeId kNewtonsPerSquareMeter;
extern const VkHvTypeId kPascals;
extern const VkHvTypeId kKilopascals;
extern const VkHvTypeId kMegapascals;
extern const VkHvTypeId kKelvin;
extern const VkHvTypeId kCelsius;
extern const VkHvTypeId kFahrenheit;
extern const VkHvTypeId kWatts;
extern const VkHvTypeId kKilograms;
extern const VkHvTypeId kKilogramsPerCubicMeter;
extern const VkHvTypeId kLitersPerSecond;
extern const VkHvTypeId kCubicMetersPerSecond;
extern const VkHvTypeId kCubicFeetPerMinute;
extern const VkHvTypeId kMetersCentimeters;
extern const VkHvTypeId kFeetFractionalInches;
extern const VkHvTypeId kFractionalInches;
extern const VkHvTypeId kSquareCentimeters;
extern const VkHvTypeId kCubicCentimeters;
extern const VkHvTypeId kCubicMillimeters;
extern const VkHvTypeId kDegreesMinutes;
extern const VkHvTypeId kDekanewtons;
extern const VkHvTypeId kMeganewtons;
extern const VkHvTypeId kKilogramsForce;
extern const VkHvTypeId kTonnesForce;
extern const VkHvTypeId kUsTonnesForce;
extern const VkHvTypeId kPoundsForce;
extern const VkHvTypeId kKips;
extern const VkHvTypeId kAmperes;
extern const VkHvTypeId kVolts;
extern const VkHvTypeId kLux;
extern const VkHvTypeId kLumens;
extern const VkHvTypeId kCandelas;
extern const VkHvTypeId kLumensPerWatt;
extern const VkHvTypeId kMetersPerSecond;
extern const VkHvTypeId kPascalsPerMeter;
extern const VkHvTypeId kMetersToTheFourthPower;
extern const VkHvTypeId kWattsPerSquareMeterKelvin;
}  // namespace VkHvUnitTypeId

// Symbols shown beside values (currencies among them).
namespace VkHvSymbolTypeId {
// A real id with a text of its own, "symbol:none-1.0.0": isEmpty() is false for it and it differs
// from VkHvTypeId::kEmpty, so a test for one misses the other.
extern const VkHvTypeId kNone;
extern const VkHvTypeId kUsDollar;
extern const VkHvTypeId kEuroPrefix;
extern const VkHvTypeId kUkPound;
extern const VkHvTypeId kEuroSuffix;
extern const VkHvTypeId kChineseHongKongDollar;
extern const VkHvTypeId kKrone;
extern const VkHvTypeId kShekel;
extern const VkHvTypeId kWon;
extern const VkHvTypeId kBaht;
extern const VkHvTypeId kDong;
extern const VkHvTypeId kYen;
}  // namespace VkHvSymbolTypeId

// Groups in which parameters are shown.
namespace VkHvGroupTypeId {
// Some constant names recur between namespaces: kGeneral is also a unit. Keep the qualifier, since
// using directives for both namespaces would make the plain name ambiguous.
extern const VkHvTypeId kIdentityData;
extern const VkHvTypeId kConstraints;
extern const VkHvTypeId kDimensions;
extern const VkHvTypeId kConstruction;
extern const VkHvTypeId kMaterials;
extern const VkHvTypeId kStructural;
extern const VkHvTypeId kPhasing;
extern const VkHvTypeId kGeneral;
extern const VkHvTypeId kIfc;
extern const VkHvTypeId kData;
}  // namespace VkHvGroupTypeId

// Identities of built-in parameters that callers recognise by kind.
namespace VkHvParameterTypeId {
// The only parameter identity declared here. Another one needs its own extern line in this
// namespace and a definition whose text starts with "parameter:".
extern const VkHvTypeId kFamilyThicknessParam;
}  // namespace VkHvParameterTypeId
