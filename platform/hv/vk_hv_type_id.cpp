#include "hv/vk_hv_type_id.h"

const VkHvTypeId VkHvTypeId::kEmpty;

namespace {
// The text of an id without its version suffix.
std::string_view unversioned(const VkAnsiString& id) {
  const std::string_view text = id.view();
  const std::size_t dash = text.rfind('-');
  return dash == std::string_view::npos ? text : text.substr(0, dash);
}
}  // namespace

bool VkHvTypeId::nameEquals(const VkHvTypeId& other) const {
  return unversioned(m_typeId) == unversioned(other.m_typeId);
}

VkAnsiString VkHvTypeId::name() const {
  const std::string_view text = unversioned(m_typeId);
  const std::size_t colon = text.find(':');
  return VkAnsiString(colon == std::string_view::npos ? text : text.substr(colon + 1));
}

#define VK_HV_TYPE_ID(ns, constant, text) const VkHvTypeId ns::constant(VkAnsiString(text))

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
VK_HV_TYPE_ID(VkHvSpecTypeId, kString, "spec:string-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kBoolean, "spec:boolean-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId, kInteger, "spec:integer-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId::Reference, kMaterial, "spec:reference.material-1.0.0");
VK_HV_TYPE_ID(VkHvSpecTypeId::Reference, kElement, "spec:reference.element-1.0.0");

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

VK_HV_TYPE_ID(VkHvSymbolTypeId, kNone, "symbol:none-1.0.0");
VK_HV_TYPE_ID(VkHvSymbolTypeId, kUsDollar, "symbol:usDollar-1.0.0");
VK_HV_TYPE_ID(VkHvSymbolTypeId, kEuroPrefix, "symbol:euroPrefix-1.0.0");
VK_HV_TYPE_ID(VkHvSymbolTypeId, kPound, "symbol:ukPound-1.0.0");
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

VK_HV_TYPE_ID(VkHvParameterTypeId, kFamilyThicknessParam, "parameter:familyThickness-1.0.0");
