/*
 * Takes apart ids of the form "spec:length-1.0.0" and defines constants for specs, units, symbols,
 * groups and parameter types. Comparison by name and name extraction share one helper that drops
 * the version; name() then drops the namespace too. The constants are namespace-scope objects
 * built through one macro, so static objects in other source files can't count on them being ready
 * during their own initialisation. Equality and ordering work on the texts given here, so altering
 * a text changes which stored or received ids match the constant.
 */
#include "hv/vk_hv_type_id.h"

const VkHvTypeId VkHvTypeId::kEmpty;

namespace {
// The text of an id without its version suffix.
std::string_view unversioned(const VkAnsiString& id) {
  // A view of the id's own characters, not a copy, so the result is good only while the id lives
  // unchanged. Both callers finish with it before they return.
  const std::string_view text = id.view();
  // Searched from the end so that a dash inside the name survives. In "spec:length-1.0.0" the dash
  // is at index 11, which leaves "spec:length". A version that itself held a dash would lose only
  // its last piece.
  const std::size_t dash = text.rfind('-');
  // Text without a dash counts as unversioned and passes through whole, so "spec:length" and
  // "spec:length-1.0.0" are nameEquals.
  return dash == std::string_view::npos ? text : text.substr(0, dash);
}
}  // namespace

// The namespace still counts, because only the version is cut off: "unit:general-1.0.0" and
// "group:general-1.0.0" both have the name() "general", yet they don't match here.
bool VkHvTypeId::nameEquals(const VkHvTypeId& other) const {
  return unversioned(m_typeId) == unversioned(other.m_typeId);
}

// Cuts from both ends: "spec:reference.material-1.0.0" first loses its version, then everything
// through the colon, which gives "reference.material". The result no longer tells the kind of id,
// so it suits display or lookup within one kind, not comparison across kinds.
VkAnsiString VkHvTypeId::name() const {
  const std::string_view text = unversioned(m_typeId);
  // The first colon ends the namespace; a later one would stay in the name. In "spec:length" it is
  // at index 4, so the name starts at 5.
  const std::size_t colon = text.find(':');
  // Text with no colon is taken to be all name. A colon in last place gives an empty name without
  // an exception, since substr accepts a start equal to the length.
  return VkAnsiString(colon == std::string_view::npos ? text : text.substr(colon + 1));
}

// Defines a constant through its qualified name, which compiles only if that namespace already
// declares it; a misspelt constant therefore stops the build instead of creating a second object.
// A new id needs both the extern line in the header and a row here. The id's constructor is
// explicit, hence the direct initialisation.
#define VK_HV_TYPE_ID(ns, constant, text) const VkHvTypeId ns::constant(VkAnsiString(text))

// The name in the text is the constant without its k and with a small first letter, as in
// kMassDensity and "massDensity". Nothing checks this: a copied row that keeps the old text
// compiles and makes two constants that compare equal.
VK_HV_TYPE_ID(VkHvSpecTypeId, kCustom, "spec:custom-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kNumber, "spec:number-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kLength, "spec:length-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kArea, "spec:area-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kVolume, "spec:volume-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kAngle, "spec:angle-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kSlope, "spec:slope-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kForce, "spec:force-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kStress, "spec:stress-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kMassDensity, "spec:massDensity-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kHvacTemperature, "spec:hvacTemperature-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kHvacPressure, "spec:hvacPressure-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kHvacPower, "spec:hvacPower-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kAirFlow, "spec:airFlow-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kCurrency, "spec:currency-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kThermalConductivity, "spec:thermalConductivity-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kThermalExpansionCoefficient, "spec:thermalExpansionCoefficient-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kSpecificHeat, "spec:specificHeat-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kSpecificHeatOfVaporization, "spec:specificHeatOfVaporization-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kPermeability, "spec:permeability-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kElectricalResistivity, "spec:electricalResistivity-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kHeatTransferCoefficient, "spec:heatTransferCoefficient-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kMass, "spec:mass-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kCurrent, "spec:current-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kElectricalPotential, "spec:electricalPotential-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kIlluminance, "spec:illuminance-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kLuminousFlux, "spec:luminousFlux-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kLuminousIntensity, "spec:luminousIntensity-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kMomentOfInertia, "spec:momentOfInertia-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kPipingMassPerTime, "spec:pipingMassPerTime-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kAngularSpeed, "spec:angularSpeed-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kEfficacy, "spec:efficacy-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kWattage, "spec:wattage-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kHvacVelocity, "spec:hvacVelocity-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kHvacFriction, "spec:hvacFriction-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kLinearForce, "spec:linearForce-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kAreaForce, "spec:areaForce-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kString, "spec:string-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kBoolean, "spec:boolean-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kInteger, "spec:integer-1.0.0");
// The nested namespace appears in the text as "reference.", so name() gives "reference.material"
// here and "reference.element" below, not the bare last word.
VK_HV_TYPE_ID(VkHvSpecTypeId::Reference, kMaterial, "spec:reference.material-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId::Reference, kElement, "spec:reference.element-1.0.0");

// The unit and the spec kCustom differ only in the text before the colon. Code that compares
// name() alone would take one for the other; == and nameEquals() keep them apart.
VK_HV_TYPE_ID(VkHvUnitTypeId, kCustom, "unit:custom-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kGeneral, "unit:general-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kFeet, "unit:feet-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kInches, "unit:inches-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kMeters, "unit:meters-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kDecimeters, "unit:decimeters-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kCentimeters, "unit:centimeters-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kMillimeters, "unit:millimeters-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kSquareFeet, "unit:squareFeet-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kSquareInches, "unit:squareInches-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kSquareMeters, "unit:squareMeters-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kSquareMillimeters, "unit:squareMillimeters-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kCubicFeet, "unit:cubicFeet-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kCubicInches, "unit:cubicInches-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kCubicMeters, "unit:cubicMeters-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kLiters, "unit:liters-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kRadians, "unit:radians-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kDegrees, "unit:degrees-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kGradians, "unit:gradians-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kNewtons, "unit:newtons-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kKilonewtons, "unit:kilonewtons-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kNewtonsPerMeter, "unit:newtonsPerMeter-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kNewtonsPerSquareMeter, "unit:newtonsPerSquareMeter-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kPascals, "unit:pascals-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kKilopascals, "unit:kilopascals-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kMegapascals, "unit:megapascals-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kKelvin, "unit:kelvin-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kCelsius, "unit:celsius-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kFahrenheit, "unit:fahrenheit-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kWatts, "unit:watts-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kKilograms, "unit:kilograms-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kKilogramsPerCubicMeter, "unit:kilogramsPerCubicMeter-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kLitersPerSecond, "unit:litersPerSecond-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kCubicMetersPerSecond, "unit:cubicMetersPerSecond-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kCubicFeetPerMinute, "unit:cubicFeetPerMinute-1.0.0");

// An id carries no conversion factor and no link to related units, so nothing here ties
// kMetersCentimeters to kMeters or kCentimeters. Code that handles a unit has to treat each of
// these ids by itself.
VK_HV_TYPE_ID(VkHvUnitTypeId, kMetersCentimeters, "unit:metersCentimeters-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kFeetFractionalInches, "unit:feetFractionalInches-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kFractionalInches, "unit:fractionalInches-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kSquareCentimeters, "unit:squareCentimeters-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kCubicCentimeters, "unit:cubicCentimeters-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kCubicMillimeters, "unit:cubicMillimeters-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kDegreesMinutes, "unit:degreesMinutes-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kDekanewtons, "unit:dekanewtons-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kMeganewtons, "unit:meganewtons-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kKilogramsForce, "unit:kilogramsForce-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kTonnesForce, "unit:tonnesForce-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kUsTonnesForce, "unit:usTonnesForce-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kPoundsForce, "unit:poundsForce-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kKips, "unit:kips-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kAmperes, "unit:amperes-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kVolts, "unit:volts-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kLux, "unit:lux-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kLumens, "unit:lumens-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kCandelas, "unit:candelas-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kLumensPerWatt, "unit:lumensPerWatt-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kMetersPerSecond, "unit:metersPerSecond-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kPascalsPerMeter, "unit:pascalsPerMeter-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kMetersToTheFourthPower, "unit:metersToTheFourthPower-1.0.0");
VK_HV_TYPE_ID(VkHvUnitTypeId, kWattsPerSquareMeterKelvin, "unit:wattsPerSquareMeterKelvin-1.0.0");
VK_HV_TYPE_ID(VkHvSymbolTypeId, kNone, "symbol:none-1.0.0");
VK_HV_TYPE_ID(VkHvSymbolTypeId, kUsDollar, "symbol:usDollar-1.0.0");
// The euro has two ids, one for each placement, and their names differ, so not even nameEquals()
// joins them. A test for the euro must accept both kEuroPrefix and kEuroSuffix.
VK_HV_TYPE_ID(VkHvSymbolTypeId, kEuroPrefix, "symbol:euroPrefix-1.0.0");
VK_HV_TYPE_ID(VkHvSymbolTypeId, kUkPound, "symbol:ukPound-1.0.0");
VK_HV_TYPE_ID(VkHvSymbolTypeId, kEuroSuffix, "symbol:euroSuffix-1.0.0");
VK_HV_TYPE_ID(VkHvSymbolTypeId, kChineseHongKongDollar, "symbol:chineseHongKongDollar-1.0.0");
VK_HV_TYPE_ID(VkHvSymbolTypeId, kKrone, "symbol:krone-1.0.0");
VK_HV_TYPE_ID(VkHvSymbolTypeId, kShekel, "symbol:shekel-1.0.0");
VK_HV_TYPE_ID(VkHvSymbolTypeId, kWon, "symbol:won-1.0.0");
VK_HV_TYPE_ID(VkHvSymbolTypeId, kBaht, "symbol:baht-1.0.0");
VK_HV_TYPE_ID(VkHvSymbolTypeId, kDong, "symbol:dong-1.0.0");
VK_HV_TYPE_ID(VkHvSymbolTypeId, kYen, "symbol:yen-1.0.0");

VK_HV_TYPE_ID(VkHvGroupTypeId, kIdentityData, "group:identityData-1.0.0");
VK_HV_TYPE_ID(VkHvGroupTypeId, kConstraints, "group:constraints-1.0.0");
VK_HV_TYPE_ID(VkHvGroupTypeId, kDimensions, "group:dimensions-1.0.0");
VK_HV_TYPE_ID(VkHvGroupTypeId, kConstruction, "group:construction-1.0.0");
VK_HV_TYPE_ID(VkHvGroupTypeId, kMaterials, "group:materials-1.0.0");
VK_HV_TYPE_ID(VkHvGroupTypeId, kStructural, "group:structural-1.0.0");
VK_HV_TYPE_ID(VkHvGroupTypeId, kPhasing, "group:phasing-1.0.0");
VK_HV_TYPE_ID(VkHvGroupTypeId, kGeneral, "group:general-1.0.0");
VK_HV_TYPE_ID(VkHvGroupTypeId, kIfc, "group:ifc-1.0.0");
VK_HV_TYPE_ID(VkHvGroupTypeId, kData, "group:data-1.0.0");

// Here the text doesn't follow the constant: the ending Param is left out, so name() gives
// "familyThickness".
VK_HV_TYPE_ID(VkHvParameterTypeId, kFamilyThicknessParam, "parameter:familyThickness-1.0.0");
