/*
 * Maps the data-type keywords of the user-defined property-set file to value type codes through a
 * constant table. Keywords leave out the Ifc prefix and the Measure suffix, so "Area" stands for
 * code 5, the code of IfcAreaMeasure.
 */
#include "properties/user_property_types.h"

#include <algorithm>
#include <iterator>

namespace WQ_IFCEXPORT {

namespace {

// The numbers repeat positions in the type list of value_type_names.cpp, so a type inserted there
// shifts the codes to be written here.
struct KeywordType {
  std::string_view keyword;
  PropertyValueType type;
};

// Codes 131 to 134 are the system's own, beyond the IFC defined types.
constexpr KeywordType kKeywords[] = {
    {"Area", 5},
    {"Boolean", 6},
    {"ClassificationReference", 131},
    {"ColorTemperature", 132},
    {"Count", 12},
    {"Currency", 133},
    {"ElectricCurrent", 27},
    {"ElectricalEfficacy", 134},
    {"ElectricVoltage", 29},
    {"Force", 34},
    {"Frequency", 35},
    {"Identifier", 40},
    {"Illuminance", 41},
    {"Integer", 43},
    {"Label", 48},
    {"Length", 50},
    {"Logical", 55},
    {"LuminousFlux", 56},
    {"LuminousIntensity", 58},
    {"NormalisedRatio", 76},
    {"PlaneAngle", 81},
    {"PositiveLength", 82},
    {"PositivePlaneAngle", 83},
    {"PositiveRatio", 84},
    {"Power", 85},
    {"Pressure", 87},
    {"Ratio", 90},
    {"Real", 91},
    {"Text", 109},
    {"ThermalTransmittance", 118},
    {"ThermodynamicTemperature", 119},
    {"Volume", 126},
    {"VolumetricFlowRate", 127},
};

}  // namespace

PropertyValueType userPropertyTypeFromKeyword(std::string_view keyword) {
  // The table is searched from front to back because it is not in byte order: "ElectricalEfficacy"
  // stands before "ElectricVoltage", though 'V' sorts before 'a'.
  const auto found = std::find_if(std::begin(kKeywords), std::end(kKeywords),
                                  [keyword](const KeywordType& entry) { return entry.keyword == keyword; });
  return found == std::end(kKeywords) ? PropertyValueTypes::kLabel : found->type;
}

}  // namespace WQ_IFCEXPORT
