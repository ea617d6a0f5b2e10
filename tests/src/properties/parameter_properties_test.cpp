// Properties read from parameters: converted by their spec type into the
// run's units, found by the built-in parameter's label, on the type under
// "[Type]", on the project information under the set's name, or on the
// element's type; table values from a parameter's text; and a parameter's
// number made into the property its spec type implies.

#include <gtest/gtest.h>

#include <cmath>

#include "hv/vk_hv_database.h"
#include "hv/vk_hv_param.h"
#include "hv/vk_hv_project_info.h"
#include "kernel/vk_error.h"
#include "properties/parameter_by_spec_type.h"
#include "properties/parameter_properties.h"
#include "src/properties/property_export.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace PropertyValueTypes;
using namespace PropertyKinds;
namespace S = VkHvSpecTypeId;

// A wall of a type, in a metre project, with parameters of several specs.
const std::string kModel = R"(,
  "project": {"displayUnits": {"length": "meters"}},
  "parameters": [
    {"id": 1, "name": "Depth", "storage": "double", "spec": "length"},
    {"id": 2, "name": "Face", "storage": "double", "spec": "area"},
    {"id": 3, "name": "Fill", "storage": "double", "spec": "volume"},
    {"id": 4, "name": "Tilt", "storage": "double", "spec": "angle"},
    {"id": 5, "name": "U", "storage": "double", "spec": "heatTransferCoefficient"},
    {"id": 6, "name": "Plain", "storage": "double", "spec": "number"},
    {"id": 7, "name": "Depth.UpperBoundValue", "storage": "double", "spec": "length"},
    {"id": 8, "name": "Curve", "storage": "text"},
    {"id": 9, "name": "Count", "storage": "double", "spec": "number"},
    {"id": 10, "name": "Mark", "storage": "text"},
    {"id": 11, "name": "Mark[Type]", "storage": "text"}],
  "levels": [{"id": 20, "name": "L0", "elevation": 0}],
  "families": [{"id": 30, "name": "Basic Wall", "kind": "system", "category": "WALLS",
    "types": [{"id": 31, "name": "W", "parameters": {"Mark[Type]": "T-1", "FIRE_RATING": "EI 60"}}]},
    {"id": 32, "name": "Door", "category": "DOORS", "types": [{"id": 33, "name": "D", "parameters": {"Mark[Type]": "T-1"}}]}],
  "elements": [{"id": 40, "class": "wall", "type": 31, "level": 20,
    "parameters": {"Depth": 3.048, "Face": 2.0, "Fill": 1.5, "Tilt": 90, "U": 0.35, "Plain": 2.5,
                   "Depth.UpperBoundValue": 4.0, "Count": 2.7,
                   "Curve": "1;2\n3 ; 4\n5;6;7\n ;8\nx;9\n10;"}},
    {"id": 41, "class": "familyInstance", "type": 33, "level": 20, "origin": [8, 0, 0]}])";

class ParameterProperties : public ::testing::Test {
 protected:
  explicit ParameterProperties(int fileVersion = 9)
      : run(kModel, [fileVersion](IfcProperties& o) { o.m_FileVersion = fileVersion; }) {}

  VkHvElementPtr element(long long id) {
    return run.run().database().getObjectId(id, true).openAs<VkHvElement>();
  }

  std::string read(PropertyValueType type, const char* parameter, PropertyKind kind = kSingleValue,
                   PropertyValueType second = kLabel) {
    const VkHvElementPtr wall = element(40);
    const VkHvElementPtr type31 = element(31);
    return run.record(createPropertyFromParameter(
        run.model(), parameterHoldersOf(*wall, type31.get()), type, second, kind, L"P",
        ParameterNames(L"Pset_Test", VkString::fromUtf8(parameter)), VkHvObjectId()));
  }

  PropertyExport run;
};

// The number written in a record after the type name, NaN without it.
double numberAfter(const std::string& record, const std::string& typeName) {
  const std::size_t at = record.find(typeName + "(");
  return at == std::string::npos ? std::nan("") : std::stod(record.substr(at + typeName.size() + 1));
}

TEST_F(ParameterProperties, ValuesAreConvertedByTheSpecTypeOfTheirValueType) {
  struct Case {
    PropertyValueType type;
    const char* parameter;
    const char* typeName;
    double value;
  };
  const Case cases[] = {
      // 10 feet of a metre project are 3.048 m.
      {kLengthMeasure, "Depth", "IFCLENGTHMEASURE", 3.048},
      {kAreaMeasure, "Face", "IFCAREAMEASURE", 2.0},
      {kVolumeMeasure, "Fill", "IFCVOLUMEMEASURE", 1.5},
      {kPlaneAngleMeasure, "Tilt", "IFCPLANEANGLEMEASURE", 90.0},
      {kThermalTransmittanceMeasure, "U", "IFCTHERMALTRANSMITTANCEMEASURE", 0.35},
      // A plain number is taken as it is, whatever the property measures.
      {kAreaMeasure, "Plain", "IFCAREAMEASURE", 2.5},
      // A real takes the measure of its parameter's spec type.
      {kReal, "Depth", "IFCLENGTHMEASURE", 3.048},
      {kCountMeasure, "Count", "IFCCOUNTMEASURE", 2.7},
  };
  for (const Case& c : cases) {
    const std::string record = read(c.type, c.parameter);
    EXPECT_EQ(record.rfind("IFCPROPERTYSINGLEVALUE('P','',", 0), 0u) << record;
    EXPECT_NEAR(numberAfter(record, c.typeName), c.value, 1e-9) << c.parameter << ": " << record;
  }
  EXPECT_EQ(read(kLabel, "Missing"), "");
  EXPECT_EQ(read(kDate, "Depth"), "");
}

TEST_F(ParameterProperties, AFamilyTypeIsAlsoReadUnderItsTypeName) {
  const VkHvElementPtr door = element(41);
  const VkHvElementPtr doorType = element(33);
  const auto mark = [&](const VkHvElement& on, const VkHvElement* type) {
    return run.record(createPropertyFromParameter(run.model(), parameterHoldersOf(on, type), kLabel, kLabel,
                                                  kSingleValue, L"P", ParameterNames(L"Pset_Test", L"Mark"),
                                                  VkHvObjectId()));
  };
  EXPECT_EQ(mark(*door, doorType.get()), "IFCPROPERTYSINGLEVALUE('P','',IFCLABEL('T-1'),$)");
  EXPECT_EQ(mark(*doorType, nullptr), "IFCPROPERTYSINGLEVALUE('P','',IFCLABEL('T-1'),$)");
  // A wall type is no family type: it has no "[Type]" names.
  EXPECT_EQ(mark(*element(31), nullptr), "");
}

TEST_F(ParameterProperties, BoundedValuesTakeTheirBoundsFromCompanionParameters) {
  const std::string record = read(kLengthMeasure, "Depth", kBoundedValue);
  EXPECT_EQ(record.rfind("IFCPROPERTYBOUNDEDVALUE('P','',IFCLENGTHMEASURE(", 0), 0u) << record;
  EXPECT_NEAR(numberAfter(record, "IFCLENGTHMEASURE"), 4.0, 1e-9) << record;
  EXPECT_NEAR(numberAfter(record.substr(record.rfind("IFCLENGTHMEASURE")), "IFCLENGTHMEASURE"), 3.048, 1e-9);
}

TEST_F(ParameterProperties, TablesKeepTheRowsOfTheirTypesOnly) {
  // The defining values are of the second type: a row whose defining text is
  // no number is left out rather than written as 0, as are the rows of
  // another form.
  EXPECT_EQ(read(kReal, "Curve", kTableValue, kReal),
            "IFCPROPERTYTABLEVALUE('P','',(IFCREAL(1.),IFCREAL(3.)),(IFCREAL(2.),IFCREAL(4.)),$,$,$,$)");
  EXPECT_EQ(read(kReal, "Mark", kTableValue, kReal), "");
}

TEST_F(ParameterProperties, TheBuiltInParameterIsFoundWhenItsNameIsNot) {
  const VkHvElementPtr type31 = element(31);
  const VkHvObjectId fireRating =
      run.run().database().getObjectId(VkHv::BuiltInParameter::kFireRating, false);
  const VkDAIObjectId made = createPropertyByValueType(run.model(), *type31, kLabel, kLabel, kSingleValue,
                                                       L"FireRating", fireRating, L"Rating");
  EXPECT_EQ(run.record(made), "IFCPROPERTYSINGLEVALUE('FireRating','',IFCLABEL('EI 60'),$)");
  EXPECT_TRUE(createPropertyByValueType(run.model(), *type31, kLabel, kLabel, kSingleValue, L"FireRating",
                                        VkHvObjectId(), L"Rating")
                  .isNull());
}

// An element asked a property under the property's own name, as the
// property sets ask their elements, makes what the plain read makes: found
// or not, spaces in the name or none, of every kind.
TEST_F(ParameterProperties, AnElementHolderMakesWhatThePlainReadMakes) {
  const VkHvElementPtr wall = element(40);
  const ParameterHolders holders = parameterHoldersOf(*wall, nullptr);
  // The record made, or the error raised.
  const auto outcome = [&](auto&& make) {
    try {
      return run.record(make());
    } catch (const VkError& e) {
      return std::string("error: ") + e.what();
    }
  };
  const char* names[] = {"Depth", "De pth", "Face", "Plain", "Curve", "Count", "Mark", "Missing", ""};
  const PropertyValueType types[] = {kLengthMeasure, kAreaMeasure, kReal,    kNumericMeasure,
                                     kLabel,         kText,        kBoolean, kCountMeasure};
  for (const char* text : names) {
    const VkString name = VkString::fromUtf8(text);
    for (const PropertyValueType type : types) {
      for (const PropertyKind kind : {kSingleValue, kBoundedValue, kTableValue}) {
        const std::string onHolder = outcome([&] {
          return createPropertyOnHolder(run.model(), holders[0], type, kReal, kind, name,
                                        ParameterNames(L"Pset_Test", name), VkHvObjectId());
        });
        const std::string plain = outcome([&] {
          return createPropertyByValueType(run.model(), *wall, type, kReal, kind, name, VkHvObjectId(), name);
        });
        EXPECT_EQ(onHolder, plain) << text << " as " << type << ", kind " << kind;
      }
    }
  }
  // Both outcomes are among them: a spaced name finds its parameter.
  const auto depth = [&](const wchar_t* name) {
    return run.record(createPropertyOnHolder(run.model(), holders[0], kLengthMeasure, kReal, kSingleValue,
                                             name, ParameterNames(L"Pset_Test", name), VkHvObjectId()));
  };
  EXPECT_EQ(depth(L"De pth").rfind("IFCPROPERTYSINGLEVALUE('De pth','',IFCLENGTHMEASURE(", 0), 0u)
      << depth(L"De pth");
  EXPECT_EQ(depth(L"Missing"), "");
}

TEST_F(ParameterProperties, SpecTypesDecideTheMeasureOfANumber) {
  VkDAI::Model& model = run.model();
  struct Case {
    const VkHvTypeId* spec;
    double value;
    const char* written;
  };
  const Case cases[] = {
      {&S::kMomentOfInertia, 1.0, "IFCMOMENTOFINERTIAMEASURE("},
      {&S::kMassPerUnitArea, 12.5, "IFCAREADENSITYMEASURE(12.5)"},
      {&S::kCurrency, 99.5, "IFCMONETARYMEASURE(99.5)"},
      {&S::kSlope, 0.0, nullptr},
      {&S::kSlope, 0.25, "IFCPOSITIVERATIOMEASURE(0.25)"},
      {&S::kBarDiameter, 10.0, "IFCLENGTHMEASURE(3.048)"},
      {&S::kElectricalTemperature, 293.15, "IFCTHERMODYNAMICTEMPERATUREMEASURE(20."},
      {&S::kNumber, 2.5, "IFCREAL(2.5)"},
      {&S::kCustom, 7.0, "IFCREAL(7.)"},
  };
  for (const Case& c : cases) {
    const VkDAIObjectId made = createPropertyBySpecType(model, *c.spec, L"N", c.value, kSingleValue);
    if (!c.written) {
      EXPECT_TRUE(made.isNull()) << c.spec->typeId().c_str();
      continue;
    }
    EXPECT_NE(run.record(made).find(c.written), std::string::npos) << run.record(made);
  }
  // Powers are made anew for each request; angles are shared.
  EXPECT_NE(createPropertyBySpecType(model, S::kWattage, L"W", 100, kSingleValue),
            createPropertyBySpecType(model, S::kWattage, L"W", 100, kSingleValue));
  EXPECT_EQ(createPropertyBySpecType(model, S::kAngle, L"A", std::acos(0.0), kSingleValue),
            createPropertyBySpecType(model, S::kAngle, L"A", std::acos(0.0), kSingleValue));
}

class AreaDensityBeforeIfc4 : public ParameterProperties {
 protected:
  AreaDensityBeforeIfc4() : ParameterProperties(4) {}
};

TEST_F(AreaDensityBeforeIfc4, IsAReal) {
  EXPECT_NE(run.record(createPropertyBySpecType(run.model(), S::kMassPerUnitArea, L"N", 12.5, kSingleValue))
                .find("IFCREAL(12.5)"),
            std::string::npos);
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
