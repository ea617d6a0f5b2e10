/*
 * Builds the unit assignment of the export and, beside it, fills the run's unit registry with the
 * scale for each kind of value. Display-dependent units go through tables of rows: the project's
 * format options pick a row, the row decides between an SI unit and a conversion-based one, and
 * the same choice fixes the registered scale. The builder runs once from top to bottom; base units
 * such as the metre, kilogram, second and kelvin are kept in fields and become elements of the
 * derived units made after them. The order of its steps is therefore both the order of the written
 * list and a dependency order.
 */
#include "structure/unit_assignment.h"

#include <array>
#include <cctype>
#include <initializer_list>
#include <string>

#include "dai/vk_dai_values.h"
#include "hv/vk_hv_app_info.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_units.h"
#include "ifc/creators_resources.h"
#include "ifc/unit_registry.h"
#include "kernel/vk_error.h"
#include "kernel/vk_rx_object_impl.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

namespace S = VkHvSpecTypeId;
namespace U = VkHvUnitTypeId;
namespace Sym = VkHvSymbolTypeId;

using Exponents = std::array<int, 7>;

// One row of a display-unit table: the display units it stands for, and
// either an SI unit with an optional prefix or a conversion-based unit.
struct DisplayRow {
  // Empty only in a table's last row, which the search can never match and which is taken when
  // nothing else fits.
  std::initializer_list<const VkHvTypeId*> units;
  const char* prefix;          // SI rows; null for none
  // A row with a conversion name leaves the prefix null, because the factor is worked out against
  // the unprefixed SI unit; a prefix as well would put it off by that prefix's power.
  const char* conversionName;  // conversion-based rows; null for SI
};

// A spec type whose unit follows its display unit; the last row applies to
// every display unit no row names, with the scale of fallbackUnit.
struct DisplayTable {
  const VkHvTypeId* spec;
  const char* unitType;
  const char* siName;
  // Must be the unit that siName means without a prefix; the factor of a conversion-based row is
  // measured in it.
  const VkHvTypeId* siUnit;  // the unit type of one SI unit, for conversion factors
  // In the order length, mass, time and so on, so force is 1, 1, -2. Used only when a
  // conversion-based unit is written.
  Exponents exponents;
  // Must not be empty, and the catch-all row must stay last: the fallback is taken by position, so
  // a row added after it would become the fallback.
  std::initializer_list<DisplayRow> rows;
  // Must be the same unit as the one the last row writes, here feet with FOOT; otherwise the
  // values and the declared unit would disagree.
  const VkHvTypeId* fallbackUnit;
};

const DisplayTable kLength{&S::kLength,
                           "LENGTHUNIT",
                           "METRE",
                           &U::kMeters,
                           {1, 0, 0, 0, 0, 0, 0},
                           {{{&U::kMeters, &U::kMetersCentimeters}, nullptr, nullptr},
                            {{&U::kCentimeters}, "CENTI", nullptr},
                            {{&U::kMillimeters}, "MILLI", nullptr},
                            {{&U::kFeet, &U::kFeetFractionalInches}, nullptr, "FOOT"},
                            {{&U::kFractionalInches, &U::kInches}, nullptr, "INCH"},
                            {{}, nullptr, "FOOT"}},
                           &U::kFeet};
const DisplayTable kArea{&S::kArea,
                         "AREAUNIT",
                         "SQUARE_METRE",
                         &U::kSquareMeters,
                         {2, 0, 0, 0, 0, 0, 0},
                         {{{&U::kSquareMeters}, nullptr, nullptr},
                          {{&U::kSquareCentimeters}, "CENTI", nullptr},
                          {{&U::kSquareMillimeters}, "MILLI", nullptr},
                          {{&U::kSquareFeet}, nullptr, "SQUARE FOOT"},
                          {{&U::kSquareInches}, nullptr, "SQUARE INCH"},
                          {{}, nullptr, "SQUARE FOOT"}},
                         &U::kSquareFeet};
const DisplayTable kVolume{&S::kVolume,
                           "VOLUMEUNIT",
                           "CUBIC_METRE",
                           &U::kCubicMeters,
                           {3, 0, 0, 0, 0, 0, 0},
                           {{{&U::kCubicMeters}, nullptr, nullptr},
                            {{&U::kLiters}, "DECI", nullptr},
                            {{&U::kCubicCentimeters}, "CENTI", nullptr},
                            {{&U::kCubicMillimeters}, "MILLI", nullptr},
                            {{&U::kCubicFeet}, nullptr, "CUBIC FOOT"},
                            {{&U::kCubicInches}, nullptr, "CUBIC INCH"},
                            {{}, nullptr, "CUBIC FOOT"}},
                           &U::kCubicFeet};
// Unlike the other tables, the fallback here is an SI row: a display unit without a row gives
// plain newtons, with no conversion-based unit.
const DisplayTable kForce{&S::kForce,
                          "FORCEUNIT",
                          "NEWTON",
                          &U::kNewtons,
                          {1, 1, -2, 0, 0, 0, 0},
                          {{{&U::kNewtons}, nullptr, nullptr},
                           {{&U::kDekanewtons}, "DECA", nullptr},
                           {{&U::kKilonewtons}, "KILO", nullptr},
                           {{&U::kMeganewtons}, "MEGA", nullptr},
                           {{&U::kKilogramsForce}, nullptr, "KILOGRAM-FORCE"},
                           {{&U::kTonnesForce}, nullptr, "TONN-FORCE"},
                           {{&U::kUsTonnesForce}, nullptr, "USTONN-FORCE"},
                           {{&U::kPoundsForce}, nullptr, "POUND-FORCE"},
                           {{&U::kKips}, nullptr, "KIP"},
                           {{}, nullptr, nullptr}},
                          &U::kNewtons};

// The currencies written by their ISO 4217 code.
struct Currency {
  const VkHvTypeId* symbol;
  const char* code;
};
// Several symbols may share a code, as the two euro symbols do. A symbol without a row here leaves
// the file without a monetary unit.
const Currency kCurrencies[] = {{&Sym::kUsDollar, "USD"},
                                {&Sym::kEuroPrefix, "EUR"},
                                {&Sym::kEuroSuffix, "EUR"},
                                {&Sym::kUkPound, "GBP"},
                                {&Sym::kChineseHongKongDollar, "HKD"},
                                {&Sym::kKrone, "NOK"},
                                {&Sym::kShekel, "ILS"},
                                {&Sym::kYen, "JPY"},
                                {&Sym::kWon, "KRW"},
                                {&Sym::kBaht, "THB"},
                                {&Sym::kDong, "VND"}};

// Returns null for a symbol the table does not hold; the caller has to test for it.
const char* currencyCode(const VkHvTypeId& symbol) {
  for (const Currency& currency : kCurrencies) {
    if (currency.symbol->nameEquals(symbol)) return currency.code;
  }
  return nullptr;
}

bool namesAny(const DisplayRow& row, const VkHvTypeId& unit) {
  for (const VkHvTypeId* candidate : row.units) {
    if (candidate->nameEquals(unit)) return true;
  }
  return false;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold.
std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Null becomes an empty string, which is how rows without a prefix and derived units without a
// user-defined type pass through.
VkString wide(const char* text) {
  return VkString(VkAnsiString(text ? text : ""));
}

// How many of the given unit make one internal unit. This is a pure factor, so it cannot serve
// units with a shifted zero; temperature sets its offset separately.
double fromInternal(const VkHvTypeId& unit) {
  return VkHvUnitUtils::convertFromInternalUnits(1.0, unit);
}

// The project units of the database; a database that keeps none shows its
// values in the defaults of its unit system.
VkSmartPtr<VkHvAUnits> projectUnits(const VkHvDatabase& database) {
  // Without tracking info the id stays null and the function falls through to the defaults instead
  // of failing.
  const auto tracking =
      VkSmartPtr<VkHvUnitsTracking>(database.getAppInfo(VkHv::ManagerType::kUnitsTracking, false).get());
  const VkHvObjectId id = tracking ? tracking->getUnitsElemId() : VkHvObjectId();
  VkSmartPtr<VkHvAUnits> units;
  if (!id.isNull()) {
    VkRxObjectPtr object;
    const VkResult opened = id.openObject(object);
    // A units element that exists but does not open stops the export; falling back to defaults
    // here would silently write the values in units other than the project's.
    if (opened != eOk) throw VkError_WithId(opened, static_cast<std::uint64_t>(id.getHandle()), VkString());
    units = VkSmartPtr<VkHvUnitsElem>(object.get())->getUnits();
  }
  // Reached with no units element and also when the element returns no units. Any display system
  // other than metric counts as not metric.
  if (!units) {
    const bool metric = database.getDisplayUnitSystem() == VkHv::DisplayUnitSystem::kMetric;
    units = VkRxObjectImpl<VkHvAUnits>::createObject(metric);
  }
  return units;
}

// Builds the units in the order of the unit assignment.
class UnitAssignmentBuilder {
 public:
  UnitAssignmentBuilder(const VkHvDatabase& database, VkDAI::Model* model)
      : m_model(model),
        m_units(projectUnits(database)),
        m_context(*exportContext()),
        m_fileVersion5(m_context.isFileVersion5()),
        m_registry(getUnitRegistry()) {}

  // Call once per builder, since the list only grows. A step that reads one of the unit fields
  // must come after the step that sets it.
  VkDAIObjectId build() {
    const VkDAIObjectId lengthSi = addDisplayUnit(kLength);
    // Every derived unit below counts in whole metres, whatever length unit the project displays.
    m_baseMetre = lengthBaseMetre(lengthSi);
    addDisplayUnit(kArea);
    addDisplayUnit(kVolume);
    addAngle();
    m_mass = createRegisteredSIUnit(m_model, S::kMass, "MASSUNIT", "GRAM", "KILO", U::kCustom);
    // In file version 5 a pound takes this place in the list at the end of the build. The kilogram
    // is still created, as the base of that pound and as an element of the derived units.
    if (!m_fileVersion5) m_list.append(m_mass);
    addDerived("MASSDENSITYUNIT", nullptr, {{m_mass, 1}, {m_baseMetre, -3}}, S::kMassDensity,
               fromInternal(U::kKilogramsPerCubicMeter));
    addDerived("MOMENTOFINERTIAUNIT", nullptr, {{m_baseMetre, 4}}, S::kMomentOfInertia,
               fromInternal(U::kMetersToTheFourthPower));
    m_second = appendSI(S::kCustom, "TIMEUNIT", "SECOND", U::kCustom);
    m_hertz = appendSI(S::kCustom, "FREQUENCYUNIT", "HERTZ", U::kCustom);
    addTemperature();
    // A watt is kg·m²/s³, so in W/(m²·K) the square metres cancel and only kilogram, second and
    // kelvin remain.
    addDerived("THERMALTRANSMITTANCEUNIT", nullptr, {{m_mass, 1}, {m_kelvin, -1}, {m_second, -3}},
               S::kHeatTransferCoefficient, fromInternal(U::kWattsPerSquareMeterKelvin));
    addAirFlow();
    addDerived("MASSFLOWRATEUNIT", nullptr, {{m_mass, 1}, {m_second, -1}}, S::kPipingMassPerTime, 1.0);
    addDerived("ROTATIONALFREQUENCYUNIT", nullptr, {{m_second, -1}}, S::kAngularSpeed, 0.1591549430918955);
    appendSI(S::kCurrent, "ELECTRICCURRENTUNIT", "AMPERE", U::kAmperes);
    appendSI(S::kElectricalPotential, "ELECTRICVOLTAGEUNIT", "VOLT", U::kVolts);
    appendSI(S::kHvacPower, "POWERUNIT", "WATT", U::kWatts);
    addDisplayUnit(kForce);
    m_registry.addNamedUnit("LUX", appendSI(S::kIlluminance, "ILLUMINANCEUNIT", "LUX", U::kLux));
    m_lumen = appendSI(S::kLuminousFlux, "LUMINOUSFLUXUNIT", "LUMEN", U::kLumens);
    appendSI(S::kLuminousIntensity, "LUMINOUSINTENSITYUNIT", "CANDELA", U::kCandelas);
    // Lumen per watt: dividing by kg·m²/s³ turns the signs round, giving kg -1, m -2, s 3 beside
    // the lumen.
    const VkDAIObjectId efficacy = addDerived("USERDEFINED", "Luminous Efficacy",
                                              {{m_mass, -1}, {m_baseMetre, -2}, {m_second, 3}, {m_lumen, 1}},
                                              S::kEfficacy, fromInternal(U::kLumensPerWatt));
    m_registry.addNamedUnit("LUMINOUSEFFICACY", efficacy);
    addDerived("SOUNDPOWERUNIT", nullptr, {{m_mass, 1}, {m_baseMetre, 2}, {m_second, -3}}, S::kWattage,
               fromInternal(U::kWatts));
    addSoundPressure();
    addDerived("LINEARVELOCITYUNIT", nullptr, {{m_baseMetre, 1}, {m_second, -1}}, S::kHvacVelocity,
               fromInternal(U::kMetersPerSecond));
    addMonetaryUnit();
    // The pressure unit was made by addSoundPressure but joins the list only here, after the
    // currency; moved above that call, this would append an unset id.
    m_list.append(m_pressure);
    const VkDAIObjectId friction =
        addDerived("USERDEFINED", "Friction Loss", {{m_baseMetre, -2}, {m_mass, 1}, {m_second, -2}},
                   S::kHvacFriction, fromInternal(U::kPascalsPerMeter));
    m_registry.addNamedUnit("FRICTIONLOSS", friction);
    // The metre appears twice on purpose of form: kg·m/s² is the newton and the last element
    // divides by the length. The exponents 1 and -1 cancel in the dimensions but keep force per
    // length readable.
    addDerived("LINEARFORCEUNIT", nullptr, {{m_mass, 1}, {m_baseMetre, 1}, {m_second, -2}, {m_baseMetre, -1}},
               S::kLinearForce, fromInternal(U::kNewtonsPerMeter));
    addDerived("PLANARFORCEUNIT", nullptr, {{m_mass, 1}, {m_baseMetre, 1}, {m_second, -2}, {m_baseMetre, -2}},
               S::kAreaForce, fromInternal(U::kNewtonsPerSquareMeter));
    if (m_fileVersion5) addFileVersion5Units();
    return createIfcUnitAssignment(m_model, m_list);
  }

 private:
  struct Element {
    VkDAIObjectId unit;
    int exponent;
  };

  VkHvTypeId displayUnit(const VkHvTypeId& spec) const {
    return m_units->getFormatOptions(spec).getUnitTypeId();
  }

  // Passes an empty prefix, so unitId has to be the unprefixed unit too. With the custom ids the
  // unit is listed but not registered.
  VkDAIObjectId appendSI(const VkHvTypeId& spec, const char* unitType, const char* name,
                         const VkHvTypeId& unitId) {
    const VkDAIObjectId unit = createRegisteredSIUnit(m_model, spec, unitType, name, "", unitId);
    m_list.append(unit);
    return unit;
  }

  VkDAIObjectId dimensions(const Exponents& e) {
    return createIfcDimensionalExponents(m_model, e[0], e[1], e[2], e[3], e[4], e[5], e[6]);
  }

  // The factor says how many siUnit make one of the new unit: 0.3048 for a foot over the metre.
  // Appending and registering are left to the caller.
  VkDAIObjectId conversionUnit(const Exponents& exponents, const char* unitType, const std::string& name,
                               double factor, const VkDAIObjectId& siUnit) {
    const VkDAIObjectId dims = dimensions(exponents);
    const VkDAIObjectId measure =
        createIfcMeasureWithUnit(m_model, VkRxValue(VkDAI::TypedValue("IfcRatioMeasure", factor)), siUnit);
    return createIfcConversionBasedUnit(m_model, dims, wide(unitType), VkString(VkAnsiString(name)), measure);
  }

  // The conversion-based names as the IFC2X3 variant of FileVersion 5 spells them.
  std::string conversionName(const DisplayTable& table, const char* name) const {
    if (!m_fileVersion5) return name;
    // Tables are told apart by address, so they must be passed by reference to the constants
    // themselves; a copy would be treated as a length, area or volume table.
    if (&table == &kForce) return lowerCase(name);
    // Area and volume names lose their power here: SQUARE INCH gives inch and CUBIC FOOT gives
    // foot. The unit type still tells them apart.
    return std::string(name).find("INCH") != std::string::npos ? "inch" : "foot";
  }

  // The chosen unit of a display table, appended and registered; returns
  // the unprefixed or prefixed SI unit that was made for it.
  VkDAIObjectId addDisplayUnit(const DisplayTable& table) {
    const VkHvTypeId display = displayUnit(*table.spec);
    const DisplayRow* row = nullptr;
    for (const DisplayRow& candidate : table.rows) {
      if (namesAny(candidate, display)) {
        row = &candidate;
        break;
      }
    }
    // Has to be decided before the next line, which fills in the missing row and so erases the
    // sign that nothing matched.
    const VkHvTypeId scaleUnit = row ? display : *table.fallbackUnit;
    if (!row) row = table.rows.end() - 1;
    const double scale = fromInternal(scaleUnit);
    const VkDAIObjectId si =
        createIfcSIUnit(m_model, wide(table.unitType), wide(row->prefix), wide(table.siName));
    VkDAIObjectId unit = si;
    if (row->conversionName) {
      // Both numbers are per internal unit, so the internal unit cancels: metres per internal unit
      // divided by feet per internal unit is 0.3048 metre per foot.
      unit = conversionUnit(table.exponents, table.unitType, conversionName(table, row->conversionName),
                            fromInternal(*table.siUnit) / scale, si);
    }
    // Only the length table may set this; lengthBaseMetre reads it right after.
    if (&table == &kLength) m_lengthIsPrefixed = row->prefix != nullptr;
    m_list.append(unit);
    // Registers the unit that was listed, not the SI unit beneath it, so that scale and declared
    // unit belong together.
    m_registry.addUnit(*table.spec, unit, scale, 0.0);
    return si;
  }

  // The unprefixed metre of the derived units.
  VkDAIObjectId lengthBaseMetre(const VkDAIObjectId& lengthSi) {
    // With feet displayed, the metre made as the base of the foot is reused; with millimetres, the
    // SI unit carries MILLI and a separate metre is needed.
    if (!m_lengthIsPrefixed) return lengthSi;
    return createIfcSIUnit(m_model, L"LENGTHUNIT", VkString(), L"METRE");
  }

  void addAngle() {
    const VkDAIObjectId radian = createIfcSIUnit(m_model, L"PLANEANGLEUNIT", VkString(), L"RADIAN");
    const VkHvTypeId display = displayUnit(S::kAngle);
    // Degrees also stand in for display units other than radians and gradians.
    const char* name = "DEGREE";
    VkHvTypeId unit = U::kDegrees;
    if (display.nameEquals(U::kRadians)) {
      name = nullptr;
      unit = U::kRadians;
    } else if (display.nameEquals(U::kGradians)) {
      name = "GRAD";
      unit = U::kGradians;
    }
    // Radians per unit, about 0.0174533 for a degree. The registry takes the inverse, about
    // 57.29578, because it turns radians into the written unit.
    const double factor = VkHvUnitUtils::convert(1.0, unit, U::kRadians);
    const VkDAIObjectId angle =
        name ? conversionUnit({0, 0, 0, 0, 0, 0, 0}, "PLANEANGLEUNIT", name, factor, radian) : radian;
    m_list.append(angle);
    m_registry.addUnit(S::kAngle, angle, 1.0 / factor, 0.0);
  }

  void addTemperature() {
    m_kelvin =
        createRegisteredSIUnit(m_model, S::kCustom, "THERMODYNAMICTEMPERATUREUNIT", "KELVIN", "", U::kCustom);
    const VkHvTypeId display = displayUnit(S::kHvacTemperature);
    VkDAIObjectId unit = m_kelvin;
    double offset = 0.0;
    // Fahrenheit projects are written in degrees Celsius. With scale 1 and this offset, 293.15
    // becomes 20.
    if (display.nameEquals(U::kCelsius) || display.nameEquals(U::kFahrenheit)) {
      unit = createIfcSIUnit(m_model, L"THERMODYNAMICTEMPERATUREUNIT", VkString(), L"DEGREE_CELSIUS");
      offset = -273.15;
    }
    m_registry.addUnit(S::kHvacTemperature, unit, 1.0, offset);
    m_list.append(unit);
    // Color temperature stays in kelvin even when the list declares Celsius.
    m_registry.addNamedUnit("COLORTEMPERATURE", m_kelvin);
  }

  void addAirFlow() {
    VkDAIObjectId length = m_baseMetre;
    VkHvTypeId unit = U::kCubicMetersPerSecond;
    if (displayUnit(S::kAirFlow).nameEquals(U::kLitersPerSecond)) {
      // A litre per second is a cubic decimetre per second, so the cubed element is a decimetre
      // and the scale changes with it. Any other display unit gives cubic metres per second.
      length = createIfcSIUnit(m_model, L"LENGTHUNIT", L"DECI", L"METRE");
      unit = U::kLitersPerSecond;
    }
    addDerived("VOLUMETRICFLOWRATEUNIT", nullptr, {{length, 3}, {m_second, -1}}, S::kAirFlow,
               fromInternal(unit));
  }

  // Pressure and sound pressure share one spec type, so their values are
  // converted by one scale: that of the pressure unit actually written. A
  // prefixed pressure unit is therefore also the element of the sound
  // pressure unit, so both measures agree with the scale.
  void addSoundPressure() {
    const VkHvTypeId display = displayUnit(S::kHvacPressure);
    // Empty rather than null, because the first character is read below to choose the elements.
    const char* prefix = "";
    VkHvTypeId unit = U::kPascals;
    if (display.nameEquals(U::kKilopascals)) {
      prefix = "KILO";
      unit = U::kKilopascals;
    } else if (display.nameEquals(U::kMegapascals)) {
      prefix = "MEGA";
      unit = U::kMegapascals;
    }
    m_pressure = createRegisteredSIUnit(m_model, S::kHvacPressure, "PRESSUREUNIT", "PASCAL", prefix, unit);
    if (*prefix) {
      // The custom spec keeps this unit out of the registry, so it cannot replace the scale just
      // registered for pressure.
      addDerived("SOUNDPRESSUREUNIT", nullptr, {{m_pressure, 1}}, S::kCustom, 1.0);
    } else {
      addDerived("SOUNDPRESSUREUNIT", nullptr, {{m_mass, 1}, {m_baseMetre, -1}, {m_second, -2}}, S::kCustom,
                 1.0);
    }
  }

  // Elements multiply together, each unit raised to its exponent. The type USERDEFINED needs
  // userDefinedType to say what is measured; the other types pass null.
  VkDAIObjectId addDerived(const char* unitType, const char* userDefinedType,
                           std::initializer_list<Element> elements, const VkHvTypeId& spec, double scale) {
    IdArray ids;
    for (const Element& element : elements) {
      ids.append(createIfcDerivedUnitElement(m_model, element.unit, element.exponent));
    }
    const VkDAIObjectId unit = createIfcDerivedUnit(m_model, ids, wide(unitType), wide(userDefinedType));
    m_list.append(unit);
    if (!(spec == S::kCustom)) m_registry.addUnit(spec, unit, scale, 0.0);
    return unit;
  }

  // Written by the currency's ISO 4217 code, which is what IfcMonetaryUnit
  // expects in every schema; a currency without a code gets no unit.
  void addMonetaryUnit() {
    if (m_context.isIfc2x3CoordinationView2()) return;
    const char* code = currencyCode(m_units->getFormatOptions(S::kCurrency).getSymbolTypeId());
    if (!code) return;
    const VkDAIObjectId unit = createIfcMonetaryUnit(m_model, wide(code));
    m_list.append(unit);
    m_registry.addNamedUnit("CURRENCY", unit);
  }

  void addFileVersion5Units() {
    // One pound is 0.45359237 of the kilogram held in m_mass.
    m_list.append(conversionUnit({0, 1, 0, 0, 0, 0, 0}, "MASSUNIT", "pound", 0.45359237, m_mass));
    // One ACH is 1/3600 hertz, so 3600 ACH make one hertz; the exponent -1 stands in the place of
    // time.
    const VkDAIObjectId ach =
        conversionUnit({0, 0, -1, 0, 0, 0, 0}, "FREQUENCYUNIT", "ACH", 1.0 / 3600.0, m_hertz);
    m_list.append(ach);
    m_registry.addNamedUnit("ACH", ach);
  }

  VkDAI::Model* m_model;
  VkSmartPtr<VkHvAUnits> m_units;
  // Must be declared before m_fileVersion5: members are initialised in declaration order, and that
  // flag is read from this context.
  const ExportContext& m_context;
  bool m_fileVersion5;
  UnitRegistry& m_registry;
  IdArray m_list;
  bool m_lengthIsPrefixed = false;
  // Unset until the step of build that makes each one; none of them is checked before use.
  VkDAIObjectId m_baseMetre, m_mass, m_second, m_hertz, m_kelvin, m_lumen, m_pressure;
};

}  // namespace

// The prefix and unitTypeId must describe the same unit, as KILO with kilopascals does: the prefix
// shapes the written unit, while the scale comes from unitTypeId alone.
VkDAIObjectId createRegisteredSIUnit(VkDAI::Model* model, const VkHvTypeId& spec, const char* unitType,
                                     const char* name, const char* prefix, const VkHvTypeId& unitTypeId) {
  const VkDAIObjectId unit = createIfcSIUnit(model, wide(unitType), wide(prefix), wide(name));
  if (!(spec == S::kCustom) && !(unitTypeId == U::kCustom)) {
    getUnitRegistry().addUnit(spec, unit, fromInternal(unitTypeId), 0.0);
  }
  return unit;
}

VkDAIObjectId createUnits(const VkHvDatabase& database, VkDAI::Model* model) {
  return UnitAssignmentBuilder(database, model).build();
}

}  // namespace WQ_IFCEXPORT
