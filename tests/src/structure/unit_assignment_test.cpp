/*
 * Checks the unit assignment that phase 1 writes for a project's display units, together with the
 * scales kept for converting values. UnitRun builds the model text, sets the file version and runs
 * the set-up in its constructor, so a test only reads afterwards. Written units come from the
 * run's own model, but scales and named units come from the global unit registry, which has to be
 * read while the run in question is the latest.
 */
#include <gtest/gtest.h>

#include <string>

#include "ifc/unit_registry.h"
#include "run/export_state.h"
#include "src/structure/structure_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::modelText;
using WQ_IFCEXPORT::testing::StructureRun;

namespace {

// A run of phase 1 over a project shown in the display units given (JSON).
class UnitRun : public StructureRun {
 public:
  // displayUnits is the inside of a JSON object, such as "length": "inches", without braces. The
  // model's own lengths stay in metres whatever is chosen here.
  UnitRun(const std::string& displayUnits, int fileVersion = 10)
      : StructureRun(modelText(R"(, "project": {"displayUnits": {)" + displayUnits + "}}")) {
    options().m_FileVersion = fileVersion;
    setUp();
  }

  // Keeps the order of the Units attribute, on which the tests that index into the result or join
  // it depend.
  VkArray<VkDAIObjectId> units() const { return refs(only("IfcUnitAssignment"), "Units"); }
  // "UnitType Prefix Name" of a named unit, "UnitType" of a derived one,
  // "currency" of a monetary unit.
  std::string describe(const VkDAIObjectId& unit) const {
    // The entity decides which attributes may be read: a monetary unit has a Currency but no
    // UnitType. For a derived unit the two texts are joined without a blank, giving
    // "USERDEFINEDFriction Loss".
    const std::string entity = entityName(unit);
    if (entity == "IfcMonetaryUnit") return "money " + text(unit, "Currency");
    if (entity == "IfcDerivedUnit") return text(unit, "UnitType") + text(unit, "UserDefinedType");
    std::string d = text(unit, "UnitType") + " " + text(unit, "Name");
    // The prefix comes last, so a millimetre reads "LENGTHUNIT METRE MILLI".
    if (isSet(unit, "Prefix")) d += " " + text(unit, "Prefix");
    return d;
  }
  // Matches the start of the description, so "money" finds the monetary unit as well. The first
  // match wins, and "none" is the answer when no unit fits.
  std::string unitOfType(const std::string& unitType) const {
    for (const VkDAIObjectId& unit : units()) {
      if (describe(unit).rfind(unitType, 0) == 0) return describe(unit);
    }
    return "none";
  }
  // Compares the whole UnitType and passes over monetary units, which lack that attribute. A
  // default id means no match.
  VkDAIObjectId findUnit(const std::string& unitType) const {
    for (const VkDAIObjectId& unit : units()) {
      if (entityName(unit) != "IfcMonetaryUnit" && text(unit, "UnitType") == unitType) return unit;
    }
    return VkDAIObjectId();
  }
  // The factor of a conversion-based unit and the name of its SI unit.
  std::pair<double, std::string> factor(const VkDAIObjectId& unit) const {
    const VkDAIObjectId measure = ref(unit, "ConversionFactor");
    VkDAI::TypedValue value;
    // ValueComponent is a select, so the typed value is taken out first and the plain number from
    // inside it.
    open(measure)->getAttr("ValueComponent").getValue(value);
    double number = 0.0;
    value.value().getValue(number);
    return {number, text(ref(measure, "UnitComponent"), "Name")};
  }
  // The scale is the number of written units in one internal unit: internal lengths are feet, so
  // metres give 0.3048.
  double scale(const VkHvTypeId& spec) const { return getUnitRegistry().getScale(spec); }
};

TEST(UnitAssignment, WritesTheUnitsInTheirFixedOrder) {
  const UnitRun run(R"("length": "meters")");
  std::string order;
  for (const VkDAIObjectId& unit : run.units()) order += run.describe(unit) + ";";
  EXPECT_EQ(order,
            "LENGTHUNIT METRE;AREAUNIT SQUARE_METRE;VOLUMEUNIT CUBIC_METRE;PLANEANGLEUNIT DEGREE;"
            "MASSUNIT GRAM KILO;MASSDENSITYUNIT;MOMENTOFINERTIAUNIT;TIMEUNIT SECOND;FREQUENCYUNIT HERTZ;"
            "THERMODYNAMICTEMPERATUREUNIT DEGREE_CELSIUS;THERMALTRANSMITTANCEUNIT;VOLUMETRICFLOWRATEUNIT;"
            "MASSFLOWRATEUNIT;ROTATIONALFREQUENCYUNIT;ELECTRICCURRENTUNIT AMPERE;ELECTRICVOLTAGEUNIT VOLT;"
            "POWERUNIT WATT;FORCEUNIT NEWTON KILO;ILLUMINANCEUNIT LUX;LUMINOUSFLUXUNIT LUMEN;"
            "LUMINOUSINTENSITYUNIT CANDELA;USERDEFINEDLuminous Efficacy;SOUNDPOWERUNIT;SOUNDPRESSUREUNIT;"
            "LINEARVELOCITYUNIT;money EUR;PRESSUREUNIT PASCAL;USERDEFINEDFriction Loss;LINEARFORCEUNIT;"
            "PLANARFORCEUNIT;");
  EXPECT_DOUBLE_EQ(run.scale(VkHvSpecTypeId::kLength), 0.3048);
  // Internal angles are radians, and 180 / pi is about 57.2958 degrees.
  EXPECT_DOUBLE_EQ(run.scale(VkHvSpecTypeId::kAngle), 57.29577951308232);
  // Kelvin is registered for colour temperature although the assignment above lists only degrees
  // Celsius.
  EXPECT_EQ(run.text(getUnitRegistry().findNamedUnit("COLORTEMPERATURE"), "Name"), "KELVIN");
  for (const char* name : {"LUX", "LUMINOUSEFFICACY", "CURRENCY", "FRICTIONLOSS"}) {
    EXPECT_FALSE(getUnitRegistry().findNamedUnit(name).isNull()) << name;
  }
}

TEST(UnitAssignment, AMillimetreProjectKeepsAnUnprefixedMetreForTheDerivedUnits) {
  const UnitRun run(R"("length": "millimeters")");
  EXPECT_EQ(run.describe(run.units()[0]), "LENGTHUNIT METRE MILLI");
  // One foot is 0.3048 m, hence 304.8 mm.
  EXPECT_DOUBLE_EQ(run.scale(VkHvSpecTypeId::kLength), 304.8);
  int metres = 0;
  // Searches the whole model, not just the assignment, because the plain metre is absent from the
  // assigned units. Exactly one is expected, so the derived units have to share it.
  for (const VkDAIObjectId& unit : run.instances("IfcSIUnit")) {
    if (run.text(unit, "Name") == "METRE" && !run.isSet(unit, "Prefix")) ++metres;
  }
  EXPECT_EQ(metres, 1);
  const VkDAIObjectId context = run.instances("IfcGeometricRepresentationContext")[0];
  // Precision is given in the file's length unit, so this is a tenth of a millimetre.
  EXPECT_DOUBLE_EQ(run.real(context, "Precision"), 0.1);
}

// factor is the size of the written unit in the SI unit siName, while scale counts written units
// per internal unit. For inches these are 0.0254 and 12.
struct ConversionCase {
  const char* displayUnits;
  const char* unitType;
  const char* name;
  double factor;
  const char* siName;
  // Held as an address and read only in the test body, so the order in which static objects are
  // constructed does not matter.
  const VkHvTypeId* spec;
  double scale;
};

class ConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, ImperialAndAngleUnitsAreConversionBased) {
  const ConversionCase& c = GetParam();
  const UnitRun run(c.displayUnits);
  const VkDAIObjectId unit = run.findUnit(c.unitType);
  ASSERT_EQ(run.entityName(unit), "IfcConversionBasedUnit");
  EXPECT_EQ(run.text(unit, "Name"), c.name);
  EXPECT_NEAR(run.factor(unit).first, c.factor, 1e-15);
  EXPECT_EQ(run.factor(unit).second, c.siName);
  EXPECT_NEAR(run.scale(*c.spec), c.scale, 1e-9);
}

// Decimeters have no unit of their own here and come out as FOOT with scale 1. Square inches scale
// by 12 * 12 = 144. The internal force unit is kg ft/s^2, or 0.3048 N, which divided by
// 4.4482216152605 N gives pounds-force. A gradian is pi / 200 radians, so one radian is 200 / pi =
// 63.66 of them.
INSTANTIATE_TEST_SUITE_P(
    Units, ConversionTest,
    ::testing::Values(ConversionCase{R"("length": "feetFractionalInches")", "LENGTHUNIT", "FOOT", 0.3048,
                                     "METRE", &VkHvSpecTypeId::kLength, 1.0},
                      ConversionCase{R"("length": "inches")", "LENGTHUNIT", "INCH", 0.0254, "METRE",
                                     &VkHvSpecTypeId::kLength, 12.0},
                      ConversionCase{R"("length": "decimeters")", "LENGTHUNIT", "FOOT", 0.3048, "METRE",
                                     &VkHvSpecTypeId::kLength, 1.0},
                      ConversionCase{R"("area": "squareInches")", "AREAUNIT", "SQUARE INCH", 0.00064516,
                                     "SQUARE_METRE", &VkHvSpecTypeId::kArea, 144.0},
                      ConversionCase{R"("force": "poundsForce")", "FORCEUNIT", "POUND-FORCE", 4.4482216152605,
                                     "NEWTON", &VkHvSpecTypeId::kForce, 0.3048 / 4.4482216152605},
                      ConversionCase{R"("angle": "gradians")", "PLANEANGLEUNIT", "GRAD", 0.015707963267948967,
                                     "RADIAN", &VkHvSpecTypeId::kAngle, 63.66197723675813}));

TEST(UnitAssignment, DisplayUnitsChooseTheSiUnitsAndTheirScales) {
  {
    const UnitRun run(R"("volume": "liters", "airFlow": "litersPerSecond", "angle": "radians")");
    // The prefix applies to the metre before cubing, so DECI makes a cubic decimetre, which is one
    // litre.
    EXPECT_EQ(run.unitOfType("VOLUMEUNIT"), "VOLUMEUNIT CUBIC_METRE DECI");
    const VkDAIObjectId flow = run.findUnit("VOLUMETRICFLOWRATEUNIT");
    // The first element of the flow unit is its length part, which needs the same prefix for
    // litres per second.
    const VkDAIObjectId length = run.ref(run.refs(flow, "Elements")[0], "Unit");
    EXPECT_EQ(run.text(length, "Prefix"), "DECI");
    EXPECT_EQ(run.unitOfType("PLANEANGLEUNIT"), "PLANEANGLEUNIT RADIAN");
    EXPECT_DOUBLE_EQ(run.scale(VkHvSpecTypeId::kAngle), 1.0);
  }
  {
    const UnitRun run(R"("hvacTemperature": "fahrenheit")");
    EXPECT_EQ(run.unitOfType("THERMODYNAMICTEMPERATUREUNIT"), "THERMODYNAMICTEMPERATUREUNIT DEGREE_CELSIUS");
    // Temperature needs an offset and not just a factor, so the value itself is converted: 300 K
    // becomes 26.85 degrees Celsius. Fahrenheit falls back to Celsius.
    EXPECT_DOUBLE_EQ(getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kHvacTemperature, 300.0), 300.0 - 273.15);
    EXPECT_EQ(run.text(getUnitRegistry().findNamedUnit("COLORTEMPERATURE"), "Name"), "KELVIN");
  }
}

TEST(UnitAssignment, PressureAndSoundPressureFollowThePressureUnitWritten) {
  const UnitRun run(R"("hvacPressure": "kilopascals")");
  const VkDAIObjectId pressure = run.findUnit("PRESSUREUNIT");
  EXPECT_EQ(run.text(pressure, "Prefix"), "KILO");
  // One pascal is 0.3048 internal units (kg/(ft s^2)).
  EXPECT_NEAR(getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kHvacPressure, 1000.0 * 0.3048), 1.0, 1e-12);
  const VkDAIObjectId sound = run.findUnit("SOUNDPRESSUREUNIT");
  ASSERT_EQ(run.refs(sound, "Elements").size(), 1u);
  // Sound pressure must refer to the very instance written as the pressure unit, so it takes over
  // the KILO prefix.
  EXPECT_EQ(run.ref(run.refs(sound, "Elements")[0], "Unit"), pressure);
}

struct CurrencyCase {
  int fileVersion;
  const char* symbol;
  const char* unit;
};

class CurrencyTest : public ::testing::TestWithParam<CurrencyCase> {};

TEST_P(CurrencyTest, TheMonetaryUnitIsTheIsoCode) {
  const CurrencyCase& c = GetParam();
  const UnitRun run(std::string(R"("currency": ")") + c.symbol + "\"", c.fileVersion);
  EXPECT_EQ(run.unitOfType("money"), c.unit);
  // Assignment and registry must agree: the registry entry is null exactly when "none" is
  // expected.
  EXPECT_EQ(getUnitRegistry().findNamedUnit("CURRENCY").isNull(), std::string(c.unit) == "none");
}

// The same euro symbol gives no unit in version 4 but EUR in version 10, so both version and
// symbol matter. The last case has no currency symbol to translate.
INSTANTIATE_TEST_SUITE_P(Currencies, CurrencyTest,
                         ::testing::Values(CurrencyCase{4, "euroPrefix", "none"},
                                           CurrencyCase{3, "usDollar", "money USD"},
                                           CurrencyCase{10, "euroPrefix", "money EUR"},
                                           CurrencyCase{11, "yen", "money JPY"},
                                           CurrencyCase{10, "none", "none"}));

// Mass becomes pound although the project names no mass unit. The area unit is expected to be
// named "foot", just like the length unit.
TEST(UnitAssignment, FileVersionFiveSpellsItsOwnNamesAndAddsPoundAndAirChanges) {
  const UnitRun run(R"("length": "feet", "area": "squareFeet", "force": "kips")", 5);
  EXPECT_EQ(run.unitOfType("MASSUNIT"), "MASSUNIT pound");
  EXPECT_EQ(run.text(run.findUnit("LENGTHUNIT"), "Name"), "foot");
  EXPECT_EQ(run.text(run.findUnit("AREAUNIT"), "Name"), "foot");
  EXPECT_EQ(run.text(run.findUnit("FORCEUNIT"), "Name"), "kip");
  const VkArray<VkDAIObjectId> units = run.units();
  // Pound and ACH are found by counting back from the end, which pins them as the last two units
  // whatever precedes them.
  EXPECT_EQ(run.text(units[units.size() - 2], "Name"), "pound");
  EXPECT_EQ(run.text(units[units.size() - 1], "Name"), "ACH");
  // One air change per hour is 1 / 3600 per second.
  EXPECT_NEAR(run.factor(units[units.size() - 1]).first, 1.0 / 3600.0, 1e-18);
  EXPECT_EQ(getUnitRegistry().findNamedUnit("ACH"), units[units.size() - 1]);
}

}  // namespace
