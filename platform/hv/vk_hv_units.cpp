/*
 * Converts numbers between the database's internal units and display units, and picks the unit and
 * symbol a spec type is shown with. One table gives each known unit a quantity, a factor and an
 * offset, and the conversions and the validity test read it through the same lookup. A conversion
 * between two units goes through the internal unit, so a new unit needs just one row. Format
 * options come from the project's own entry first and from fixed defaults otherwise.
 */
#include "hv/vk_hv_units.h"

#include <numbers>
#include <vector>

#include "kernel/vk_error.h"

VK_RX_DEFINE_MEMBERS(VkHvAUnits, VkRxObject);
VK_RX_DEFINE_MEMBERS(VkHvUnitsElem, VkHvElement);

namespace {
// Used only for the equality test in convert, so the order of the names carries no meaning. Rows
// that share a quantity must be scaled from the same internal unit, or converting between them
// gives a wrong number without an error.
enum class Quantity {
  kCurrent,
  kPotential,
  kIlluminance,
  kLuminousFlux,
  kLuminousIntensity,
  kEfficacy,
  kVelocity,
  kFriction,
  kMomentOfInertia,
  kHeatTransfer,
  kNumber,
  kLength,
  kArea,
  kVolume,
  kAngle,
  kForce,
  kLinearForce,
  kPressure,
  kTemperature,
  kPower,
  kMass,
  kDensity,
  kFlow
};

// value in the unit = internal value * factor + offset.
struct UnitInfo {
  const VkHvTypeId* unit;
  Quantity quantity;
  double factor;
  double offset;
};

// Metres in one foot. Many factors below are powers of it, because the database keeps feet beside
// kilograms and seconds: one kg*ft/s^2 is 0.3048 N, and one kg/(ft*s^2) is 1 / 0.3048, about
// 3.2808 Pa.
constexpr double kFoot = 0.3048;
constexpr double kCubicFoot = kFoot * kFoot * kFoot;
constexpr double kSquareFoot = kFoot * kFoot;
// Newtons of the force units.
constexpr double kKilogramForce = 9.80665;
constexpr double kPoundForce = 4.4482216152605;
constexpr double kUsTonForce = 2000.0 * kPoundForce;

const std::vector<UnitInfo>& units() {
  namespace U = VkHvUnitTypeId;
  // Built on the first call and unchanged afterwards, so the pointers and references the lookups
  // hand out stay valid. Combined notations carry the factor of their leading unit, as
  // kDegreesMinutes has that of degrees; splitting a value into its parts is not done here.
  static const std::vector<UnitInfo> table = {
      {&U::kGeneral, Quantity::kNumber, 1.0, 0.0},
      {&U::kFeet, Quantity::kLength, 1.0, 0.0},
      {&U::kInches, Quantity::kLength, 12.0, 0.0},
      {&U::kMeters, Quantity::kLength, kFoot, 0.0},
      {&U::kDecimeters, Quantity::kLength, kFoot * 10.0, 0.0},
      {&U::kCentimeters, Quantity::kLength, kFoot * 100.0, 0.0},
      {&U::kMillimeters, Quantity::kLength, kFoot * 1000.0, 0.0},
      {&U::kSquareFeet, Quantity::kArea, 1.0, 0.0},
      {&U::kSquareInches, Quantity::kArea, 144.0, 0.0},
      {&U::kSquareMeters, Quantity::kArea, kFoot * kFoot, 0.0},
      {&U::kSquareMillimeters, Quantity::kArea, kFoot * kFoot * 1e6, 0.0},
      {&U::kCubicFeet, Quantity::kVolume, 1.0, 0.0},
      {&U::kCubicInches, Quantity::kVolume, 1728.0, 0.0},
      {&U::kCubicMeters, Quantity::kVolume, kCubicFoot, 0.0},
      {&U::kLiters, Quantity::kVolume, kCubicFoot * 1000.0, 0.0},
      {&U::kRadians, Quantity::kAngle, 1.0, 0.0},
      {&U::kDegrees, Quantity::kAngle, 180.0 / std::numbers::pi, 0.0},
      {&U::kGradians, Quantity::kAngle, 200.0 / std::numbers::pi, 0.0},
      {&U::kNewtons, Quantity::kForce, kFoot, 0.0},
      {&U::kKilonewtons, Quantity::kForce, kFoot / 1000.0, 0.0},
      {&U::kNewtonsPerMeter, Quantity::kLinearForce, 1.0, 0.0},
      {&U::kNewtonsPerSquareMeter, Quantity::kPressure, 1.0 / kFoot, 0.0},
      {&U::kPascals, Quantity::kPressure, 1.0 / kFoot, 0.0},
      {&U::kKilopascals, Quantity::kPressure, 1.0 / kFoot / 1e3, 0.0},
      {&U::kMegapascals, Quantity::kPressure, 1.0 / kFoot / 1e6, 0.0},
      {&U::kKelvin, Quantity::kTemperature, 1.0, 0.0},
      {&U::kCelsius, Quantity::kTemperature, 1.0, -273.15},
      {&U::kFahrenheit, Quantity::kTemperature, 1.8, -459.67},
      {&U::kWatts, Quantity::kPower, kFoot * kFoot, 0.0},
      {&U::kKilograms, Quantity::kMass, 1.0, 0.0},
      {&U::kKilogramsPerCubicMeter, Quantity::kDensity, 1.0 / kCubicFoot, 0.0},
      {&U::kLitersPerSecond, Quantity::kFlow, kCubicFoot * 1000.0, 0.0},
      {&U::kCubicMetersPerSecond, Quantity::kFlow, kCubicFoot, 0.0},
      {&U::kCubicFeetPerMinute, Quantity::kFlow, 60.0, 0.0},
      {&U::kMetersCentimeters, Quantity::kLength, kFoot, 0.0},
      {&U::kFeetFractionalInches, Quantity::kLength, 1.0, 0.0},
      {&U::kFractionalInches, Quantity::kLength, 12.0, 0.0},
      {&U::kSquareCentimeters, Quantity::kArea, kSquareFoot * 1e4, 0.0},
      {&U::kCubicCentimeters, Quantity::kVolume, kCubicFoot * 1e6, 0.0},
      {&U::kCubicMillimeters, Quantity::kVolume, kCubicFoot * 1e9, 0.0},
      {&U::kDegreesMinutes, Quantity::kAngle, 180.0 / std::numbers::pi, 0.0},
      {&U::kDekanewtons, Quantity::kForce, kFoot / 10.0, 0.0},
      {&U::kMeganewtons, Quantity::kForce, kFoot / 1e6, 0.0},
      {&U::kKilogramsForce, Quantity::kForce, kFoot / kKilogramForce, 0.0},
      {&U::kTonnesForce, Quantity::kForce, kFoot / (1000.0 * kKilogramForce), 0.0},
      {&U::kUsTonnesForce, Quantity::kForce, kFoot / kUsTonForce, 0.0},
      {&U::kPoundsForce, Quantity::kForce, kFoot / kPoundForce, 0.0},
      {&U::kKips, Quantity::kForce, kFoot / (1000.0 * kPoundForce), 0.0},
      {&U::kAmperes, Quantity::kCurrent, 1.0, 0.0},
      {&U::kVolts, Quantity::kPotential, kSquareFoot, 0.0},
      {&U::kLux, Quantity::kIlluminance, 1.0 / kSquareFoot, 0.0},
      {&U::kLumens, Quantity::kLuminousFlux, 1.0, 0.0},
      {&U::kCandelas, Quantity::kLuminousIntensity, 1.0, 0.0},
      {&U::kLumensPerWatt, Quantity::kEfficacy, 1.0 / kSquareFoot, 0.0},
      {&U::kMetersPerSecond, Quantity::kVelocity, kFoot, 0.0},
      {&U::kPascalsPerMeter, Quantity::kFriction, 1.0 / kSquareFoot, 0.0},
      {&U::kMetersToTheFourthPower, Quantity::kMomentOfInertia, kSquareFoot * kSquareFoot, 0.0},
      {&U::kWattsPerSquareMeterKelvin, Quantity::kHeatTransfer, 1.0, 0.0},
  };
  return table;
}

// Scans the rows in order and takes the first match, so a second row for the same unit would have
// no effect. Null means the unit is unknown.
const UnitInfo* findUnit(const VkHvTypeId& unit) {
  for (const UnitInfo& u : units()) {
    if (u.unit->nameEquals(unit)) return &u;
  }
  return nullptr;
}

const UnitInfo& requireUnit(const VkHvTypeId& unit) {
  const UnitInfo* u = findUnit(unit);
  if (!u) throw VkError(eInvalidArgument, L"Unknown unit " + VkString(unit.typeId()));
  return *u;
}
}  // namespace

bool VkHvUnitUtils::isValidUnit(const VkHvTypeId& unit) {
  return findUnit(unit) != nullptr;
}

double VkHvUnitUtils::convertFromInternalUnits(double value, const VkHvTypeId& unit) {
  const UnitInfo& u = requireUnit(unit);
  // The offset is in the target unit and so comes after the factor: 300 K gives 300 * 1.8 - 459.67
  // = 80.33 degrees Fahrenheit.
  return value * u.factor + u.offset;
}

double VkHvUnitUtils::convertToInternalUnits(double value, const VkHvTypeId& unit) {
  const UnitInfo& u = requireUnit(unit);
  // Undoes the steps above in reverse order: 212 degrees Fahrenheit gives (212 + 459.67) / 1.8 =
  // 373.15 K.
  return (value - u.offset) / u.factor;
}

double VkHvUnitUtils::convert(double value, const VkHvTypeId& from, const VkHvTypeId& to) {
  const UnitInfo& a = requireUnit(from);
  const UnitInfo& b = requireUnit(to);
  // Without this test the factors would combine into a meaningless number, such as feet into
  // litres. For matching units the value passes through the internal one: 24 inches become 24 / 12
  // = 2 feet, then 2 * 304.8 = 609.6 millimetres.
  if (a.quantity != b.quantity) {
    throw VkError(eInvalidArgument, L"Units " + VkString(from.typeId()) + L" and " + VkString(to.typeId()) +
                                        L" measure different things");
  }
  return convertFromInternalUnits(convertToInternalUnits(value, from), to);
}

namespace {
// The unit a spec type is shown in when the project says nothing of it.
VkHvTypeId defaultUnit(const VkHvTypeId& spec, bool metric) {
  namespace S = VkHvSpecTypeId;
  namespace U = VkHvUnitTypeId;
  const struct {
    const VkHvTypeId* spec;
    const VkHvTypeId* metric;
    const VkHvTypeId* imperial;
  } rows[] = {
      {&S::kLength, &U::kMillimeters, &U::kFeet},
      {&S::kArea, &U::kSquareMeters, &U::kSquareFeet},
      {&S::kVolume, &U::kCubicMeters, &U::kCubicFeet},
      {&S::kAngle, &U::kDegrees, &U::kDegrees},
      {&S::kForce, &U::kKilonewtons, &U::kKilonewtons},
      {&S::kStress, &U::kMegapascals, &U::kMegapascals},
      {&S::kHvacTemperature, &U::kCelsius, &U::kFahrenheit},
      {&S::kHvacPressure, &U::kPascals, &U::kPascals},
      {&S::kHvacPower, &U::kWatts, &U::kWatts},
      {&S::kAirFlow, &U::kLitersPerSecond, &U::kCubicFeetPerMinute},
      {&S::kMassDensity, &U::kKilogramsPerCubicMeter, &U::kKilogramsPerCubicMeter},
  };
  for (const auto& row : rows) {
    if (row.spec->nameEquals(spec)) return metric ? *row.metric : *row.imperial;
  }
  // Spec types without a row, currency among them, are shown as plain numbers; the factor of this
  // unit is 1, so the value stays as stored.
  return U::kGeneral;
}
}  // namespace

VkHvFormatOptions VkHvAUnits::getFormatOptions(const VkHvTypeId& spec) const {
  const auto found = m_options.find(spec);
  // A stored entry is returned whole, symbol included, and the unit system then plays no part.
  if (found != m_options.end()) return found->second;
  // Only currency gets a default symbol, chosen by the unit system.
  const VkHvTypeId symbol = spec.nameEquals(VkHvSpecTypeId::kCurrency)
                                ? (m_metric ? VkHvSymbolTypeId::kEuroPrefix : VkHvSymbolTypeId::kUsDollar)
                                : VkHvSymbolTypeId::kNone;
  return VkHvFormatOptions(defaultUnit(spec, m_metric), symbol);
}
