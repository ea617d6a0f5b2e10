// The property sets of exported elements from the registered descriptions
// and the definition store: names in order, typed values, sets shared or
// kept per instance, user sets joined to common sets of their name, every
// set related even when a description fails (memory running out is passed
// on), and the sets of the definitions with their table properties.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>

#include "dai/vk_dai_model.h"
#include "kernel/vk_error.h"
#include "properties/gathered_property_sets.h"
#include "properties/parameter_overrides.h"
#include "properties/property_calculator.h"
#include "properties/property_registries.h"
#include "properties/property_set_errors.h"
#include "properties/simple_value_properties.h"
#include "run/export_state.h"
#include "src/properties/property_export.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using Properties = std::map<std::string, std::string>;

const std::string kWalls = R"(,
  "project": {"displayUnits": {"length": "meters"}},
  "parameters": [
    {"id": 1, "name": "Reference", "storage": "text"},
    {"id": 2, "name": "IsExternal", "storage": "integer", "spec": "boolean"},
    {"id": 3, "name": "LoadBearing", "storage": "integer", "spec": "boolean"},
    {"id": 4, "name": "AcousticRating", "storage": "text"},
    {"id": 5, "name": "Curve", "storage": "text"}],
  "levels": [{"id": 20, "name": "L0", "elevation": 0}],
  "families": [
    {"id": 30, "name": "Basic Wall", "kind": "system", "category": "WALLS",
     "types": [{"id": 31, "name": "W", "parameters": {"FIRE_RATING": "EI 60", "IsExternal": 1, "LoadBearing": 0,
       "ANALYTICAL_HEAT_TRANSFER_COEFFICIENT": 0.35, "AcousticRating": "Rw 50", "Curve": "0;1.5\n10;2.5"}}]},
    {"id": 34, "name": "Basic Roof", "kind": "system", "category": "ROOFS", "types": [{"id": 35, "name": "R"}]},
    {"id": 32, "name": "Door", "category": "DOORS",
     "types": [{"id": 33, "name": "D", "geometry": [{"kind": "extrusion", "loops": [[[0, 0], [0.9, 0], [0.9, 0.05], [0, 0.05], [0, 0]]], "depth": 2.1}]}]}],
  "elements": [
    {"id": 40, "class": "wall", "type": 31, "level": 20, "parameters": {"Reference": "W-1"},
     "locationLine": {"start": [0, 0, 0], "end": [5, 0, 0]},
     "geometry": [{"kind": "extrusion", "origin": [0, -0.1, 0], "loops": [[[0, 0], [5, 0], [5, 0.2], [0, 0.2], [0, 0]]], "depth": 3}]},
    {"id": 41, "class": "familyInstance", "type": 33, "level": 20, "origin": [8, 0, 0], "parameters": {"Reference": "D-1"}},
    {"id": 42, "class": "roof", "type": 35, "level": 20, "parameters": {"Reference": "R-1", "ALL_MODEL_MANUFACTURER": "Roofing Works"},
     "geometry": [{"kind": "extrusion", "origin": [0, 0, 3], "loops": [[[0, 0], [5, 0], [5, 4], [0, 4], [0, 0]]], "depth": 0.2}]}])";

// A file of the test's own; removed with the object.
class TextFile {
 public:
  explicit TextFile(const std::string& text)
      : m_path(std::filesystem::temp_directory_path() /
               ("wq-description-sets-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".txt")) {
    std::ofstream(m_path, std::ios::binary) << text;
  }
  ~TextFile() { std::filesystem::remove(m_path); }
  std::string path() const { return m_path.string(); }

 private:
  std::filesystem::path m_path;
};

std::function<void(IfcProperties&)> commonSets(int fileVersion, const std::string& userFile = "") {
  return [fileVersion, userFile](IfcProperties& o) {
    o.m_FileVersion = fileVersion;
    o.m_IfcCommonPropSets = true;
    o.m_UserDefPSets = !userFile.empty();
    o.m_UDefPSetsFileName = VkString::fromUtf8(userFile);
  };
}

std::vector<std::string> names(const Properties& properties) {
  std::vector<std::string> out;
  for (const auto& [name, record] : properties) out.push_back(name);
  return out;
}

// A 5 m wall of a type on level 20, one row per wall (its id less 40 is its
// row), with an acoustic rating of its own or none.
std::string acousticWallJson(int id, int type, const char* ownRating) {
  const std::string y = std::to_string(id - 40);
  const std::string own =
      ownRating ? std::string(R"(, "parameters": {"AcousticRating": ")") + ownRating + "\"}" : "";
  return std::string(R"({"id": )") + std::to_string(id) + R"(, "class": "wall", "type": )" +
         std::to_string(type) + R"(, "level": 20)" + own + R"(, "locationLine": {"start": [0, )" + y +
         R"(, 0], "end": [5, )" + y + R"(, 0]}, "geometry": [{"kind": "extrusion", "origin": [0, )" + y +
         R"(, 0], "loops": [[[0, 0], [5, 0], [5, 0.2], [0, 0.2], [0, 0]]], "depth": 3}]})";
}

TEST(DescriptionSets, CommonSetsBeforeIfc4HaveTypedValuesInNameOrder) {
  PropertyExport run(kWalls, commonSets(4));
  const VkDAIObjectId wall = run.product(40);
  const std::map<std::string, VkDAIObjectId> sets = run.setsOf(wall);
  ASSERT_TRUE(sets.contains("Pset_WallCommon"));
  const VkDAIObjectId set = sets.at("Pset_WallCommon");
  std::vector<std::string> order;
  for (const VkDAIObjectId& property : run.run().refs(set, "HasProperties"))
    order.push_back(run.run().text(property, "Name"));
  EXPECT_EQ(order, (std::vector<std::string>{"FireRating", "IsExternal", "LoadBearing", "Reference",
                                             "ThermalTransmittance"}));
  const Properties properties = run.propertiesOf(set);
  EXPECT_EQ(properties.at("FireRating"), "IFCPROPERTYSINGLEVALUE('FireRating','',IFCLABEL('EI 60'),$)");
  EXPECT_EQ(properties.at("IsExternal"), "IFCPROPERTYSINGLEVALUE('IsExternal','',IFCBOOLEAN(.T.),$)");
  EXPECT_EQ(properties.at("Reference"), "IFCPROPERTYSINGLEVALUE('Reference','',IFCIDENTIFIER('W-1'),$)");
  EXPECT_EQ(properties.at("ThermalTransmittance"),
            "IFCPROPERTYSINGLEVALUE('ThermalTransmittance','',IFCTHERMALTRANSMITTANCEMEASURE(0.35),$)");
  // The set's GlobalId follows its name and the wall, the same in every run.
  PropertyExport again(kWalls, commonSets(4));
  EXPECT_EQ(run.run().text(set, "GlobalId"),
            again.run().text(again.setsOf(again.product(40)).at("Pset_WallCommon"), "GlobalId"));
}

TEST(DescriptionSets, DistributionFlowElementSetIsNotADoorSet) {
  PropertyExport run(kWalls, commonSets(4));
  const std::map<std::string, VkDAIObjectId> sets = run.setsOf(run.product(41));
  EXPECT_TRUE(sets.contains("Pset_DoorCommon"));
  EXPECT_FALSE(sets.contains("Pset_DistributionFlowElementCommon"));
}

TEST(DescriptionSets, AUserSetNamedLikeACommonSetAddsItsProperties) {
  const TextFile user(
      "PropertySet:\tPset_WallCommon\tI\tIfcWall,IfcWallStandardCase\n"
      "AcousticRating\tLabel\n"
      "FireRating\tText\n");
  PropertyExport run(kWalls, commonSets(4, user.path()));
  const Properties properties = run.propertiesOf(run.product(40), "Pset_WallCommon");
  EXPECT_EQ(names(properties),
            (std::vector<std::string>{"AcousticRating", "FireRating", "IsExternal", "LoadBearing",
                                      "Reference", "ThermalTransmittance"}));
  // A name both give keeps the common set's property.
  EXPECT_EQ(properties.at("FireRating"), "IFCPROPERTYSINGLEVALUE('FireRating','',IFCLABEL('EI 60'),$)");
}

// Derives one label per request, numbered, so that a shared set would show
// the first instance's value on the second.
class CountingCalculator : public PropertyCalculator {
 public:
  VkArray<VkAnsiString> getCalculatorNames() const override { return {}; }
  VkDAIObjectId calculateProperty(const CalculationRequest& request) const override {
    return createLabelValueProperty(*request.file, request.propertyName,
                                    VkString::formatted(L"%d", ++m_count), PropertyKinds::kSingleValue);
  }

 private:
  mutable int m_count = 0;
};

// A set is the instance's own when any description of its name calculates,
// whichever of them is asked about.
TEST(DescriptionSets, ASetIsCalculatedWhenAnyDescriptionOfItsNameCalculates) {
  const CountingCalculator counting;
  const auto description = [&](const wchar_t* name, bool calculates) {
    PropertySetDescription made;
    made.setName(name);
    PropertySetEntry entry(PropertyValueTypes::kLabel, L"Value");
    if (calculates) entry.setCalculator(&counting);
    made.appendEntry(entry);
    return made;
  };
  const PropertySetDescription descriptions[] = {
      description(L"Pset_Shared", true), description(L"Pset_Shared", false), description(L"Pset_Read", false),
      description(L"Pset_Own", true)};
  const std::vector<const PropertySetDescription*> applying = {&descriptions[0], &descriptions[1],
                                                               &descriptions[2], &descriptions[3]};
  const bool expected[] = {true, true, false, true};
  for (std::size_t i = 0; i < std::size(descriptions); ++i)
    EXPECT_EQ(calculatesUnderItsName(applying, descriptions[i]), expected[i]) << i;
}

// Fails with an error that is not the kernel's, which no entry catches.
// Raises the system's error it is given.
class BrokenCalculator : public PropertyCalculator {
 public:
  explicit BrokenCalculator(VkResult code) : m_code(code) {}
  VkArray<VkAnsiString> getCalculatorNames() const override { return {}; }
  VkDAIObjectId calculateProperty(const CalculationRequest&) const override {
    throw VkError(m_code, L"broken calculator");
  }

 private:
  VkResult m_code;
};

// A description of the test's own for the wall's IfcWall and IfcWallType.
void registerDescription(const wchar_t* name, const PropertyCalculator* calculator) {
  PropertySetDescription description;
  description.setName(name);
  VkDAI::Model& model = *getIfcModel();
  description.getEntityDefinitions().insert(model.getEntityDefinition("IfcElement"));
  PropertySetEntry entry(PropertyValueTypes::kLabel, L"Value");
  entry.setSourceParameterName(L"NoSuchParameter");
  entry.setCalculator(calculator);
  addEntry(description, entry);
  getPropertySetDescriptions().append(VkArray<PropertySetDescription>{description});
}

TEST(DescriptionSets, AFailingDescriptionLeavesTheOthersRelated) {
  const BrokenCalculator broken(eInvalidArgument);
  PropertyExport run(kWalls, commonSets(4), {}, [&] { registerDescription(L"Pset_Broken", &broken); });
  // The wall's and its type's common sets are written and related although a
  // later description failed for both.
  const std::map<std::string, VkDAIObjectId> sets = run.setsOf(run.product(40));
  EXPECT_TRUE(sets.contains("Pset_WallCommon"));
  EXPECT_FALSE(sets.contains("Pset_Broken"));
  EXPECT_FALSE(run.setsOf(run.run().only("IfcWallType")).empty());
}

TEST(DescriptionSets, MemoryRunningOutOrAnUnknownErrorIsNoFailureOfOneSet) {
  // Both are passed on to the per-element step, which ends the export: a set left
  // out for want of memory is not said to be written.
  PropertyExport run(kWalls, commonSets(4));
  const VkHvElementPtr wall = run.run().database().getObjectId(40, true).openAs<VkHvElement>();
  const auto raises = [&](auto&& error) {
    try {
      runReportingErrors(*wall, [&] { throw error; });
    } catch (...) {
      return true;
    }
    return false;
  };
  EXPECT_TRUE(raises(VkError(eOutOfMemory, L"no memory")));
  EXPECT_TRUE(raises(std::bad_alloc()));
  // The system's own error costs the one set only.
  EXPECT_FALSE(raises(VkError(eInvalidArgument, L"one set")));
}

// Names its property as given, else as the request asks.
class NamingCalculator : public PropertyCalculator {
 public:
  explicit NamingCalculator(const wchar_t* name) : m_name(name) {}
  VkArray<VkAnsiString> getCalculatorNames() const override { return {}; }
  VkDAIObjectId calculateProperty(const CalculationRequest& request) const override {
    return createLabelValueProperty(*request.file, m_name.isEmpty() ? request.propertyName : m_name, L"x",
                                    PropertyKinds::kSingleValue);
  }

 private:
  VkString m_name;
};

// A description's properties are known by the names they were made with:
// mostly their entry's, read back as the model stores it (a name beyond
// ASCII too), else the maker's own; a renamed entry's by its new name.
TEST(DescriptionSets, PropertiesAreKnownByTheNamesTheyWereMadeWith) {
  const NamingCalculator asAsked(L""), renaming(L"Renamed");
  PropertyExport run(kWalls, commonSets(4));
  const VkHvElementPtr wall = run.run().database().getObjectId(40, true).openAs<VkHvElement>();
  const auto entry = [](const wchar_t* name, const PropertyCalculator* calculator) {
    PropertySetEntry made(PropertyValueTypes::kLabel, name);
    made.setSourceParameterName(L"NoSuchParameter");
    made.setCalculator(calculator);
    return made;
  };
  const auto namesMade = [&](const std::vector<PropertySetEntry>& entries) {
    PropertySetDescription description;
    description.setName(L"Pset_Names");
    for (const PropertySetEntry& e : entries) description.appendEntry(e);
    std::vector<std::wstring> made;
    for (const auto& [name, property] :
         description.createProperties(run.model(), nullptr, wall.get(), nullptr))
      made.emplace_back(name.c_str());
    return made;
  };
  PropertySetEntry renamed = entry(L"Before", &asAsked);
  EXPECT_EQ(namesMade({entry(L"Plain", &asAsked), entry(L"W\u00e4rme", &asAsked), entry(L"Asked", &renaming),
                       renamed}),
            (std::vector<std::wstring>{L"Before", L"Plain", L"Renamed", L"W\u00e4rme"}));
  renamed.setName(L"After");
  EXPECT_EQ(namesMade({renamed}), std::vector<std::wstring>{L"After"});
}

const char* kCalculatedSet = "Pset_Calculated";

TEST(DescriptionSets, OneElementsInstancesShareASetUnlessItsValuesAreCalculated) {
  const CountingCalculator counting;
  PropertyExport run(kWalls, commonSets(4), {}, [&] { registerDescription(L"Pset_Calculated", &counting); });
  // The roof is written as an IfcRoof and the IfcSlab of its body.
  const VkDAIObjectId roof = run.product(42);
  const VkDAIObjectId slab = run.run().only("IfcSlab");
  ASSERT_FALSE(slab.isNull());
  const auto roofSets = run.setsOf(roof);
  const auto slabSets = run.setsOf(slab);
  const char* read = "Pset_ManufacturerTypeInformation";
  ASSERT_TRUE(roofSets.contains(read) && slabSets.contains(read));
  // A set read from parameters alone is one set, related to both.
  EXPECT_EQ(roofSets.at(read), slabSets.at(read));
  // A calculated one is each instance's own, with its own values.
  ASSERT_TRUE(roofSets.contains(kCalculatedSet) && slabSets.contains(kCalculatedSet));
  EXPECT_NE(roofSets.at(kCalculatedSet), slabSets.at(kCalculatedSet));
  EXPECT_NE(run.propertiesOf(roof, kCalculatedSet), run.propertiesOf(slab, kCalculatedSet));
}

const char* kWallCommonDefinition = R"(<?xml version="1.0"?>
<PropertySetDef templatetype="PSET_TYPEDRIVENOVERRIDE">
  <Name>Pset_WallCommon</Name><Definition>Wall properties.</Definition>
  <ApplicableClasses><ClassName>IfcWall</ClassName></ApplicableClasses>
  <PropertyDefs>
    <PropertyDef><Name>Reference</Name><PropertyType><TypePropertySingleValue><DataType type="IfcIdentifier"/></TypePropertySingleValue></PropertyType></PropertyDef>
    <PropertyDef><Name>Status</Name><PropertyType><TypePropertyEnumeratedValue><EnumList><EnumItem>NEW</EnumItem></EnumList></TypePropertyEnumeratedValue></PropertyType></PropertyDef>
    <PropertyDef><Name>ThermalTransmittance</Name><PropertyType><TypePropertySingleValue><DataType type="IfcThermalTransmittanceMeasure"/></TypePropertySingleValue></PropertyType></PropertyDef>
    <PropertyDef><Name>FireRating</Name><PropertyType><TypePropertySingleValue><DataType type="IfcLabel"/></TypePropertySingleValue></PropertyType></PropertyDef>
    <PropertyDef><Name>Curve</Name><PropertyType><TypePropertyTableValue>
      <DefiningValue><DataType type="IfcReal"/></DefiningValue><DefinedValue><DataType type="IfcLengthMeasure"/></DefinedValue>
    </TypePropertyTableValue></PropertyType></PropertyDef>
  </PropertyDefs>
</PropertySetDef>)";

const char* kUnfilledDefinition = R"(<?xml version="1.0"?>
<PropertySetDef><Name>Pset_Nothing</Name><ApplicableClasses><ClassName>IfcWall</ClassName></ApplicableClasses>
  <PropertyDefs><PropertyDef><Name>NoSuchValue</Name><PropertyType><TypePropertySingleValue><DataType type="IfcLabel"/></TypePropertySingleValue></PropertyType></PropertyDef></PropertyDefs>
</PropertySetDef>)";

const char* kAcousticDefinition = R"(<?xml version="1.0"?>
<PropertySetDef><Name>Pset_Acoustic</Name><ApplicableClasses><ClassName>IfcWall</ClassName></ApplicableClasses>
  <PropertyDefs><PropertyDef><Name>AcousticRating</Name><PropertyType><TypePropertySingleValue><DataType type="IfcLabel"/></TypePropertySingleValue></PropertyType></PropertyDef>
    <PropertyDef><Name>SoundClass</Name><PropertyType><TypePropertySingleValue><DataType type="IfcLabel"/></TypePropertySingleValue></PropertyType></PropertyDef></PropertyDefs>
</PropertySetDef>)";

TEST(DefinitionSets, DefinitionsGiveTheSetsFromIfc4On) {
  PropertyExport run(kWalls, commonSets(9),
                     {{"Pset_WallCommon.xml", kWallCommonDefinition},
                      {"Pset_WallCommonAgain.xml", kWallCommonDefinition},
                      {"Pset_Acoustic.xml", kAcousticDefinition},
                      {"Pset_Nothing.xml", kUnfilledDefinition}});
  const VkDAIObjectId wall = run.product(40);
  const std::map<std::string, VkDAIObjectId> sets = run.setsOf(wall);
  // One set for the two definitions of one name, one of another name; none
  // without properties; no common set of the catalogue.
  EXPECT_EQ(sets.size(), 2u);
  ASSERT_TRUE(sets.contains("Pset_WallCommon"));
  ASSERT_TRUE(sets.contains("Pset_Acoustic"));
  EXPECT_NE(sets.at("Pset_Acoustic"), sets.at("Pset_WallCommon"));
  EXPECT_EQ(names(run.propertiesOf(sets.at("Pset_Acoustic"))), std::vector<std::string>{"AcousticRating"});
  EXPECT_EQ(run.run().text(sets.at("Pset_WallCommon"), "Description"), "Wall properties.");
  const Properties properties = run.propertiesOf(sets.at("Pset_WallCommon"));
  EXPECT_EQ(names(properties),
            (std::vector<std::string>{"Curve", "FireRating", "Reference", "ThermalTransmittance"}));
  EXPECT_EQ(properties.at("ThermalTransmittance"),
            "IFCPROPERTYSINGLEVALUE('ThermalTransmittance','',IFCTHERMALTRANSMITTANCEMEASURE(0.35),$)");
  // The defining values are the definition's defining type, the defined
  // values its defined type.
  EXPECT_EQ(properties.at("Curve"),
            "IFCPROPERTYTABLEVALUE('Curve','',(IFCREAL(0.),IFCREAL(10.)),(IFCLENGTHMEASURE(1.5),"
            "IFCLENGTHMEASURE(2.5)),$,$,$,$)");
  // The type-driven definition gives the wall type its set too.
  const VkDAIObjectId wallType = run.run().only("IfcWallType");
  EXPECT_TRUE(run.setsOf(wallType).contains("Pset_WallCommon"));
}

// Walls of a type with the value and of a type without, in turn: a type
// found without the value once gives it to none of its walls, while the
// other type's walls still get theirs and a wall's own value still counts.
// Each type lacks another of the set's two values: what one type lacks is
// kept per value, and per type. A third type lacks both: its walls without
// a value of their own get no set, the one with its value gets it.
TEST(DefinitionSets, ATypeWithoutAValueLeavesItToItsInstancesAlone) {
  struct Wall {
    int id;
    int type;
    const char* own;       // the wall's own rating; null for none
    const char* expected;  // the rating its set holds; null for none
  };
  const Wall walls[] = {
      {40, 31, nullptr, "Rw 50"}, {41, 36, nullptr, nullptr}, {42, 31, nullptr, "Rw 50"},
      {43, 36, "Rw 40", "Rw 40"}, {44, 36, nullptr, nullptr}, {45, 37, nullptr, nullptr},
      {46, 37, "Rw 45", "Rw 45"}, {47, 37, nullptr, nullptr},
  };
  std::string elements;
  for (const Wall& w : walls)
    elements += (elements.empty() ? "" : ",\n") + acousticWallJson(w.id, w.type, w.own);
  const std::string model = R"(,
  "parameters": [{"id": 4, "name": "AcousticRating", "storage": "text"}, {"id": 5, "name": "SoundClass", "storage": "text"}],
  "levels": [{"id": 20, "name": "L0", "elevation": 0}],
  "families": [{"id": 30, "name": "Basic Wall", "kind": "system", "category": "WALLS",
     "types": [{"id": 31, "name": "Rated", "parameters": {"AcousticRating": "Rw 50"}},
               {"id": 36, "name": "Plain", "parameters": {"SoundClass": "B"}},
               {"id": 37, "name": "Bare"}]}],
  "elements": [)" + elements +
                            "]";
  PropertyExport run(model, commonSets(9), {{"Pset_Acoustic.xml", kAcousticDefinition}});
  const auto label = [](const char* name, const char* value) {
    return value ? std::string("IFCPROPERTYSINGLEVALUE('") + name + "','',IFCLABEL('" + value + "'),$)"
                 : std::string();
  };
  for (const Wall& w : walls) {
    Properties properties = run.propertiesOf(run.product(w.id), "Pset_Acoustic");
    EXPECT_EQ(properties["AcousticRating"], label("AcousticRating", w.expected)) << w.id;
    EXPECT_EQ(properties["SoundClass"], label("SoundClass", w.type == 36 ? "B" : nullptr)) << w.id;
  }
}

// A set's properties come from the element, its type and calculators in
// turn, in the definition's order, for the first wall of a type and for
// those after it (whose visit skips what the type was found to lack).
TEST(DefinitionSets, PropertiesKeepTheDefinitionsOrderWhateverGivesThem) {
  const char* definition = R"(<?xml version="1.0"?>
<PropertySetDef><Name>Pset_Mixed</Name><ApplicableClasses><ClassName>IfcWall</ClassName></ApplicableClasses>
  <PropertyDefs>
    <PropertyDef><Name>SoundClass</Name><PropertyType><TypePropertySingleValue><DataType type="IfcLabel"/></TypePropertySingleValue></PropertyType></PropertyDef>
    <PropertyDef><Name>Reference</Name><PropertyType><TypePropertySingleValue><DataType type="IfcIdentifier"/></TypePropertySingleValue></PropertyType></PropertyDef>
    <PropertyDef><Name>AcousticRating</Name><PropertyType><TypePropertySingleValue><DataType type="IfcLabel"/></TypePropertySingleValue></PropertyType></PropertyDef>
    <PropertyDef><Name>NoSuchValue</Name><PropertyType><TypePropertySingleValue><DataType type="IfcLabel"/></TypePropertySingleValue></PropertyType></PropertyDef>
    <PropertyDef><Name>Grade</Name><PropertyType><TypePropertySingleValue><DataType type="IfcLabel"/></TypePropertySingleValue></PropertyType></PropertyDef>
  </PropertyDefs>
</PropertySetDef>)";
  struct Wall {
    int id;
    const char* own;  // the wall's own rating; null for none
    std::vector<std::string> expected;
  };
  const Wall walls[] = {
      {40, "Rw 40", {"SoundClass", "Reference", "AcousticRating", "Grade"}},
      {41, nullptr, {"SoundClass", "Reference", "Grade"}},
      {42, "Rw 45", {"SoundClass", "Reference", "AcousticRating", "Grade"}},
  };
  std::string elements;
  for (const Wall& w : walls) elements += (elements.empty() ? "" : ",\n") + acousticWallJson(w.id, 36, w.own);
  const std::string model = R"(,
  "parameters": [{"id": 4, "name": "AcousticRating", "storage": "text"}, {"id": 5, "name": "SoundClass", "storage": "text"},
                 {"id": 6, "name": "Grade", "storage": "text"}],
  "levels": [{"id": 20, "name": "L0", "elevation": 0}],
  "families": [{"id": 30, "name": "Basic Wall", "kind": "system", "category": "WALLS",
     "types": [{"id": 36, "name": "Plain", "parameters": {"SoundClass": "B", "Grade": "G2"}}]}],
  "elements": [)" + elements +
                            "]";
  PropertyExport run(model, commonSets(9), {{"Pset_Mixed.xml", definition}});
  for (const Wall& w : walls) {
    const std::map<std::string, VkDAIObjectId> sets = run.setsOf(run.product(w.id));
    ASSERT_TRUE(sets.contains("Pset_Mixed")) << w.id;
    std::vector<std::string> names;
    for (const VkDAIObjectId& property : run.run().refs(sets.at("Pset_Mixed"), "HasProperties"))
      names.push_back(run.run().text(property, "Name"));
    EXPECT_EQ(names, w.expected) << w.id;
    const Properties properties = run.propertiesOf(sets.at("Pset_Mixed"));
    EXPECT_EQ(properties.at("Grade"), "IFCPROPERTYSINGLEVALUE('Grade','',IFCLABEL('G2'),$)") << w.id;
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
