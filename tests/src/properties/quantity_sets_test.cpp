// The quantity sets of exported elements: the base quantities the exporters
// measure (walls, framing, openings), the built-in sets and the sets of the
// definition store, named by schema, one set of a name per object, and no
// quantity that is not positive.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dai/vk_dai_model.h"
#include "hv/vk_hv_database.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_spec_units.h"
#include "ifc/creators_properties.h"
#include "ifc/global_id.h"
#include "ifc/instance_checks.h"
#include "ifc/instance_readers.h"
#include "ifc/unit_registry.h"
#include "kernel/vk_error.h"
#include "properties/calculated_quantities.h"
#include "properties/element_quantity_sets.h"
#include "properties/property_calculators.h"
#include "properties/property_registries.h"
#include "run/export_state.h"
#include "src/properties/properties_run.h"
#include "src/properties/property_export.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using Quantities = std::map<std::string, double>;

// A wall 5 long, 3 high and 0.2 thick with a door hole of 1 by 2 in its
// side, the door in it, a slab of 4 by 5 by 0.25 with an opening of 1 by 2,
// a beam of 0.1 by 0.2 by 4 and a room of 4 by 5 by 2.5.
const std::string kElements = R"(,
  "project": {"displayUnits": {"length": "meters"}},
  "parameters": [{"id": 1, "name": "Pieces", "storage": "integer"},
                 {"id": 2, "name": "Mass", "storage": "double"}],
  "levels": [{"id": 20, "name": "L0", "elevation": 0}],
  "families": [
    {"id": 30, "name": "Basic Wall", "kind": "system", "category": "WALLS",
     "types": [{"id": 31, "name": "W200", "layers": [{"function": "structure", "width": 0.2}]}]},
    {"id": 32, "name": "Floor", "kind": "system", "category": "FLOORS", "types": [{"id": 33, "name": "F250"}]},
    {"id": 36, "name": "Beam", "category": "STRUCTURAL_FRAMING", "types": [{"id": 37, "name": "100 x 200"}]},
    {"id": 34, "name": "Door", "category": "DOORS",
     "types": [{"id": 35, "name": "D", "parameters": {"FAMILY_WIDTH_PARAM": 1.0, "FAMILY_HEIGHT_PARAM": 2.0},
                "geometry": [{"kind": "extrusion", "loops": [[[0, 0], [1, 0], [1, 0.05], [0, 0.05], [0, 0]]], "depth": 2}]}]}],
  "elements": [
    {"id": 40, "class": "wall", "type": 31, "level": 20,
     "locationLine": {"start": [0, 0, 0], "end": [5, 0, 0]},
     "geometry": [{"kind": "extrusion", "origin": [0, -0.1, 0], "xAxis": [1, 0, 0], "yAxis": [0, 0, 1],
                   "loops": [[[0, 0], [5, 0], [5, 3], [0, 3], [0, 0]], [[1, 0], [1, 2], [2, 2], [2, 0], [1, 0]]],
                   "depth": 0.2}]},
    {"id": 41, "class": "familyInstance", "type": 35, "level": 20, "host": 40, "origin": [1, 0, 0],
     "parameters": {"Pieces": 3, "Mass": 42.5}},
    {"id": 50, "class": "floor", "type": 33, "level": 20,
     "geometry": [{"kind": "extrusion", "origin": [0, 0, -0.25], "loops": [[[0, 0], [4, 0], [4, 5], [0, 5], [0, 0]]], "depth": 0.25}]},
    {"id": 60, "class": "familyInstance", "type": 37, "level": 20, "structuralType": "beam",
     "locationCurve": {"start": [0, 1, 2.8], "end": [4, 1, 2.8]},
     "geometry": [{"kind": "extrusion", "origin": [0, 1, 2.7], "xAxis": [0, 1, 0], "yAxis": [0, 0, 1],
                   "loops": [[[-0.05, 0], [0.05, 0], [0.05, 0.2], [-0.05, 0.2], [-0.05, 0]]], "depth": 4}]},
    {"id": 51, "class": "opening", "host": 50, "level": 20,
     "geometry": [{"kind": "extrusion", "origin": [1, 1, -0.25], "loops": [[[0, 0], [1, 0], [1, 2], [0, 2], [0, 0]]], "depth": 0.25}]},
    {"id": 70, "class": "room", "name": "Room", "number": "1", "level": 20,
     "parameters": {"ROOM_UPPER_LEVEL": 20, "ROOM_UPPER_OFFSET": 2.5, "ROOM_AREA": 20},
     "boundary": [[{"start": [0, 0, 0], "end": [4, 0, 0]}, {"start": [4, 0, 0], "end": [4, 5, 0]},
                   {"start": [4, 5, 0], "end": [0, 5, 0]}, {"start": [0, 5, 0], "end": [0, 0, 0]}]]}])";

std::function<void(IfcProperties&)> baseQuantities(int fileVersion) {
  return [fileVersion](IfcProperties& o) {
    o.m_FileVersion = fileVersion;
    o.m_BaseQuantities = true;
  };
}

// The quantity sets of the object by name (setsOf fails on a name twice).
std::map<std::string, VkDAIObjectId> quantitySetsOf(PropertyExport& run, const VkDAIObjectId& object) {
  std::map<std::string, VkDAIObjectId> sets;
  for (const auto& [name, set] : run.setsOf(object))
    if (run.run().entityName(set) == "IfcElementQuantity") sets.emplace(name, set);
  return sets;
}

// Quantity name to its value; a name twice fails.
Quantities quantitiesOf(PropertyExport& run, const VkDAIObjectId& set) {
  Quantities values;
  for (const VkDAIObjectId& quantity : run.run().refs(set, "Quantities")) {
    const std::string entity = run.run().entityName(quantity);
    const char* attribute = entity == "IfcQuantityLength"   ? "LengthValue"
                            : entity == "IfcQuantityArea"   ? "AreaValue"
                            : entity == "IfcQuantityVolume" ? "VolumeValue"
                            : entity == "IfcQuantityWeight" ? "WeightValue"
                            : entity == "IfcQuantityTime"   ? "TimeValue"
                                                            : "CountValue";
    const double value = entity == "IfcQuantityCount" && run.run().ints(quantity, attribute).size()
                             ? run.run().ints(quantity, attribute)[0]
                             : run.run().real(quantity, attribute);
    EXPECT_TRUE(values.emplace(run.run().text(quantity, "Name"), value).second)
        << run.run().text(quantity, "Name");
  }
  return values;
}

Quantities quantitiesOf(PropertyExport& run, const VkDAIObjectId& object, const std::string& setName) {
  const auto sets = quantitySetsOf(run, object);
  const auto found = sets.find(setName);
  return found == sets.end() ? Quantities() : quantitiesOf(run, found->second);
}

void expectQuantities(const Quantities& actual, const Quantities& expected) {
  for (const auto& [name, value] : expected) {
    ASSERT_TRUE(actual.contains(name)) << name;
    EXPECT_NEAR(actual.at(name), value, 1e-9) << name;
  }
  EXPECT_EQ(actual.size(), expected.size());
}

TEST(ElementQuantities, WallsDoorsAndSlabsCarryWhatTheirGeometryMeasures) {
  PropertyExport run(kElements, baseQuantities(4));
  // Side areas of the wall's face: 5 by 3, less the hole of 1 by 2 for the
  // net side; volumes the side areas times the thickness of its layers.
  expectQuantities(quantitiesOf(run, run.product(40), "BaseQuantities"), {{"Height", 3.0},
                                                                          {"Length", 5.0},
                                                                          {"Width", 0.2},
                                                                          {"GrossFootprintArea", 1.0},
                                                                          {"GrossVolume", 3.0},
                                                                          {"GrossSideArea", 15.0},
                                                                          {"NetSideArea", 13.0},
                                                                          {"NetVolume", 2.6}});
  // A door's area is its height times its width.
  expectQuantities(quantitiesOf(run, run.product(41), "BaseQuantities"),
                   {{"Height", 2.0}, {"Width", 1.0}, {"Area", 2.0}});
  // The slab's net area is the surface of its solid: both faces of 4 by 5
  // and the edges, 18 around by 0.25.
  expectQuantities(quantitiesOf(run, run.product(50), "BaseQuantities"), {{"GrossArea", 20.0},
                                                                          {"NetArea", 44.5},
                                                                          {"GrossVolume", 5.0},
                                                                          {"NetVolume", 5.0},
                                                                          {"Perimeter", 18.0},
                                                                          {"Width", 4.0}});
  // The beam's own set and the built-in beam set share the name: the beam
  // carries the first, its exporter's.
  expectQuantities(quantitiesOf(run, run.product(60), "BaseQuantities"), {{"Length", 4.0},
                                                                          {"CrossSectionArea", 0.02},
                                                                          {"OuterSurfaceArea", 2.4},
                                                                          {"GrossSurfaceArea", 2.44},
                                                                          {"GrossVolume", 0.08}});
  // The room is the volume its boundary encloses: its body measures its
  // perimeter too, 18 around.
  expectQuantities(quantitiesOf(run, run.product(70), "BaseQuantities"), {{"Height", 2.5},
                                                                          {"NetFloorArea", 20.0},
                                                                          {"GrossFloorArea", 20.0},
                                                                          {"GrossPerimeter", 18.0},
                                                                          {"GrossVolume", 50.0}});
  // Each opening carries what it cuts into its own host: the door's 1 by 2
  // through the wall's 0.2, the slab's 1 by 2 through the slab's 0.25.
  const VkDAIObjectId wall = run.product(40);
  const VkDAIObjectId slab = run.product(50);
  std::map<std::string, int> voidedHosts;
  for (const VkDAIObjectId& relation : run.run().instances("IfcRelVoidsElement")) {
    const VkDAIObjectId host = run.run().ref(relation, "RelatingBuildingElement");
    const VkDAIObjectId opening = run.run().ref(relation, "RelatedOpeningElement");
    const Quantities quantities = quantitiesOf(run, opening, "BaseQuantities");
    if (host == wall) {
      ++voidedHosts["wall"];
      expectQuantities(quantities, {{"Depth", 0.2}, {"Height", 2.0}, {"Width", 1.0}, {"Area", 2.0}});
    } else if (host == slab) {
      ++voidedHosts["slab"];
      expectQuantities(quantities, {{"Depth", 0.25}, {"Height", 1.0}, {"Width", 2.0}, {"Area", 2.0}});
    } else {
      ADD_FAILURE() << "an opening voids neither the wall nor the slab";
    }
  }
  EXPECT_EQ(voidedHosts, (std::map<std::string, int>{{"slab", 1}, {"wall", 1}}));
  EXPECT_EQ(run.run().instances("IfcOpeningElement").size(), 2u);
}

// A wall 1 deep whose side of 5 by 3 is nearly all hole: the side's face
// measures 15 - 4.9 * 2.9 = 0.79, less than the end faces of 1 by 3, but
// its outer loop is still the largest.
TEST(ElementQuantities, AWallsGrossSideIsItsLargestOuterLoopWhicheverFaceIsLargest) {
  const std::string model = R"(,
  "project": {"displayUnits": {"length": "meters"}},
  "levels": [{"id": 20, "name": "L0", "elevation": 0}],
  "families": [{"id": 30, "name": "Basic Wall", "kind": "system", "category": "WALLS",
                "types": [{"id": 31, "name": "W1000", "layers": [{"function": "structure", "width": 1.0}]}]}],
  "elements": [{"id": 40, "class": "wall", "type": 31, "level": 20,
                "locationLine": {"start": [0, 0, 0], "end": [5, 0, 0]},
                "geometry": [{"kind": "extrusion", "origin": [0, -0.5, 0], "xAxis": [1, 0, 0], "yAxis": [0, 0, 1],
                              "loops": [[[0, 0], [5, 0], [5, 3], [0, 3], [0, 0]],
                                        [[0.05, 0.05], [0.05, 2.95], [4.95, 2.95], [4.95, 0.05], [0.05, 0.05]]],
                              "depth": 1.0}]}])";
  PropertyExport run(model, baseQuantities(4));
  const Quantities quantities = quantitiesOf(run, run.product(40), "BaseQuantities");
  ASSERT_TRUE(quantities.contains("GrossSideArea"));
  ASSERT_TRUE(quantities.contains("NetSideArea"));
  EXPECT_NEAR(quantities.at("GrossSideArea"), 15.0, 1e-9);
  EXPECT_NEAR(quantities.at("NetSideArea"), 3.0, 1e-9);
  EXPECT_NEAR(quantities.at("NetVolume"), 0.79, 1e-9);
}

TEST(ElementQuantities, SetsAreNamedAfterTheirEntityFromIfc4OnIfc4x3Included) {
  struct Case {
    int fileVersion;
    const char* wall;
    const char* door;
    const char* slab;
    const char* space;
    const char* beam;
  };
  const Case cases[] = {
      {4, "BaseQuantities", "BaseQuantities", "BaseQuantities", "BaseQuantities", "BaseQuantities"},
      {9, "Qto_WallBaseQuantities", "Qto_DoorBaseQuantities", "Qto_SlabBaseQuantities",
       "Qto_SpaceBaseQuantities", "Qto_BeamBaseQuantities"},
      {10, "Qto_WallBaseQuantities", "Qto_DoorBaseQuantities", "Qto_SlabBaseQuantities",
       "Qto_SpaceBaseQuantities", "Qto_BeamBaseQuantities"},
      {11, "Qto_WallBaseQuantities", "Qto_DoorBaseQuantities", "Qto_SlabBaseQuantities",
       "Qto_SpaceBaseQuantities", "Qto_BeamBaseQuantities"},
  };
  for (const Case& c : cases) {
    PropertyExport run(kElements, baseQuantities(c.fileVersion));
    const std::pair<long long, const char*> expected[] = {
        {40, c.wall}, {41, c.door}, {50, c.slab}, {70, c.space}, {60, c.beam}};
    for (const auto& [id, name] : expected) {
      const auto sets = quantitySetsOf(run, run.product(id));
      EXPECT_EQ(sets.size(), 1u) << c.fileVersion << " " << id;
      EXPECT_TRUE(sets.contains(name)) << c.fileVersion << " " << id << " " << name;
    }
  }
}

// A definition of the built-in slab set's name, and one of the door's with
// a quantity named twice, a count, a time and a weight.
const char* kSlabDefinition = R"(<?xml version="1.0"?>
<QtoSetDef><Name>Qto_SlabBaseQuantities</Name><Definition>From the definitions.</Definition>
  <ApplicableClasses><ClassName>IfcSlab</ClassName></ApplicableClasses>
  <QtoDefs><QtoDef><Name>Depth</Name><QtoType>Q_LENGTH</QtoType></QtoDef></QtoDefs></QtoSetDef>)";
const char* kDoorDefinition = R"(<?xml version="1.0"?>
<QtoSetDef><Name>Qto_DoorCounts</Name><Definition>Door counts.</Definition>
  <ApplicableClasses><ClassName>IfcDoor</ClassName></ApplicableClasses>
  <QtoDefs>
    <QtoDef><Name>Pieces</Name><QtoType>Q_COUNT</QtoType></QtoDef>
    <QtoDef><Name>Mass</Name><QtoType>Q_WEIGHT</QtoType></QtoDef>
    <QtoDef><Name>Height</Name><QtoType>Q_LENGTH</QtoType></QtoDef>
    <QtoDef><Name>Pieces</Name><QtoType>Q_LENGTH</QtoType></QtoDef>
    <QtoDef><Name>Assembly</Name><QtoType>Q_TIME</QtoType></QtoDef>
  </QtoDefs></QtoSetDef>)";

TEST(ElementQuantities, DefinitionSetsAddOnlyNamesTheObjectLacksAndKeepTheFirstQuantityOfAName) {
  PropertyExport run(
      kElements, baseQuantities(9),
      {{"Qto_SlabBaseQuantities.xml", kSlabDefinition}, {"Qto_DoorCounts.xml", kDoorDefinition}});
  // The built-in slab set came first; the definition of its name adds none.
  const auto slabSets = quantitySetsOf(run, run.product(50));
  ASSERT_EQ(slabSets.size(), 1u);
  EXPECT_FALSE(quantitiesOf(run, slabSets.begin()->second).contains("Depth"));
  // Counts and weights come from parameters, heights from the calculator,
  // and the second "Pieces" is left out.
  const Quantities counts = quantitiesOf(run, run.product(41), "Qto_DoorCounts");
  expectQuantities(counts, {{"Pieces", 3}, {"Mass", 42.5}, {"Height", 2.0}});
  EXPECT_EQ(quantitySetsOf(run, run.product(41)).size(), 2u);
}

// A definition for walls and slabs alike.
const char* kMeasuredDefinition = R"(<?xml version="1.0"?>
<QtoSetDef><Name>Qto_Checks</Name><Definition>Measured.</Definition>
  <ApplicableClasses><ClassName>IfcWall</ClassName><ClassName>IfcSlab</ClassName></ApplicableClasses>
  <QtoDefs>
    <QtoDef><Name>NetVolume</Name><QtoType>Q_VOLUME</QtoType></QtoDef>
    <QtoDef><Name>NetSurfaceArea</Name><QtoType>Q_AREA</QtoType></QtoDef>
    <QtoDef><Name>Unmeasured</Name><QtoType>Q_LENGTH</QtoType></QtoDef>
  </QtoDefs></QtoSetDef>)";

TEST(ElementQuantities, ADefinitionReadOnceStillMeasuresEveryElementItAppliesTo) {
  PropertyExport run(kElements, baseQuantities(11), {{"Qto_Checks.xml", kMeasuredDefinition}});
  // The faces of the wall: two sides of 13, the ends, top and bottom of 0.2
  // by 3, 3, 5 and 5, and the hole's four sides of 0.2 by 2, 2, 1 and 1; the
  // unmeasured quantity has no source and is left out.
  expectQuantities(quantitiesOf(run, run.product(40), "Qto_Checks"),
                   {{"NetVolume", 2.6}, {"NetSurfaceArea", 2 * 13 + 0.2 * (3 + 3 + 5 + 5 + 2 + 2 + 1 + 1)}});
  expectQuantities(quantitiesOf(run, run.product(50), "Qto_Checks"),
                   {{"NetVolume", 5.0}, {"NetSurfaceArea", 44.5}});
}

// A wall of 5 by 3 by 0.2 (a net volume of 3) of type 31, with the
// parameters given on each.
std::string measuredWallWith(const std::string& wallParameters, const std::string& typeParameters) {
  return R"(,
  "project": {"displayUnits": {"length": "meters"}},
  "parameters": [{"id": 1, "name": "NetVolume", "storage": "double", "spec": "volume"},
                 {"id": 2, "name": "NetVolume[Type]", "storage": "double", "spec": "volume"},
                 {"id": 3, "name": "IfcQtyNetVolume", "storage": "double", "spec": "volume"},
                 {"id": 4, "name": "Qto_Checks.NetVolume", "storage": "double", "spec": "volume"},
                 {"id": 5, "name": "Qto_Checks.NetVolume[Type]", "storage": "double", "spec": "volume"}],
  "levels": [{"id": 20, "name": "L0", "elevation": 0}],
  "families": [{"id": 30, "name": "Basic Wall", "kind": "system", "category": "WALLS",
                "types": [{"id": 31, "name": "W200", "layers": [{"function": "structure", "width": 0.2}],
                           "parameters": {)" +
         typeParameters + R"(}}]}],
  "elements": [{"id": 40, "class": "wall", "type": 31, "level": 20,
                "locationLine": {"start": [0, 0, 0], "end": [5, 0, 0]}, "parameters": {)" +
         wallParameters + R"(},
                "geometry": [{"kind": "extrusion", "origin": [0, -0.1, 0], "xAxis": [1, 0, 0], "yAxis": [0, 0, 1],
                              "loops": [[[0, 0], [5, 0], [5, 3], [0, 3], [0, 0]]], "depth": 0.2}]}])";
}

// A defined quantity is read from the parameter of its name, else its
// calculator looks for the override "<set>.<name>", the name again and the
// calculator's own name, in that order: the first of them found ends the
// look-up, a value that is not positive giving way to the measured one.
TEST(ElementQuantities, TheFirstParameterFoundOfAQuantitysNamesEndsTheLookUp) {
  struct Case {
    const char* wall;
    const char* type;
    double netVolume;
    const char* what;
  };
  const Case cases[] = {
      {"", "", 3.0, "measured"},
      {R"("NetVolume": 2)", "", 2.0, "own name"},
      {"", R"("NetVolume": 2)", 2.0, "own name on the type"},
      {"", R"("NetVolume[Type]": 2)", 2.0, "own name's type variant on the type"},
      {R"("IfcQtyNetVolume": 7)", "", 7.0, "calculator's name"},
      {R"("NetVolume": 0, "IfcQtyNetVolume": 7)", "", 3.0, "own name of zero"},
      {R"("IfcQtyNetVolume": 7)", R"("NetVolume": 0)", 3.0, "own name of zero on the type"},
      {R"("IfcQtyNetVolume": 7)", R"("NetVolume[Type]": 0)", 3.0, "type's own name of zero"},
      {R"("NetVolume": 0, "Qto_Checks.NetVolume": 4)", "", 4.0, "override before own name"},
      {R"("Qto_Checks.NetVolume": 0, "IfcQtyNetVolume": 7)", "", 3.0, "override of zero"},
      {R"("IfcQtyNetVolume": 7)", R"("Qto_Checks.NetVolume": 4)", 4.0, "override on the type"},
      {R"("IfcQtyNetVolume": 7)", R"("Qto_Checks.NetVolume[Type]": 4)", 4.0,
       "override's type variant on the type"},
      {"", R"("Qto_Checks.NetVolume[Type]": 0, "IfcQtyNetVolume": 7)", 3.0, "override of zero on the type"},
  };
  for (const Case& c : cases) {
    PropertyExport run(measuredWallWith(c.wall, c.type), baseQuantities(11),
                       {{"Qto_Checks.xml", kMeasuredDefinition}});
    const Quantities quantities = quantitiesOf(run, run.product(40), "Qto_Checks");
    ASSERT_TRUE(quantities.contains("NetVolume")) << c.what;
    EXPECT_NEAR(quantities.at("NetVolume"), c.netVolume, 1e-9) << c.what;
  }
}

TEST(ElementQuantities, OnlyPositiveFiniteValuesOfAKnownKindMakeAQuantity) {
  PropertyExport run(kElements, baseQuantities(9));
  struct Case {
    int kind;
    double value;
    const char* entity;  // null: no quantity
  };
  const Case cases[] = {
      {1, 2.5, "IfcQuantityLength"},
      {2, 2.5, "IfcQuantityLength"},
      {3, 2.5, "IfcQuantityArea"},
      {4, 2.5, "IfcQuantityVolume"},
      {5, 2.5, "IfcQuantityWeight"},
      {6, 2.0, "IfcQuantityCount"},
      {7, 2.5, "IfcQuantityTime"},
      {0, 2.5, nullptr},
      {8, 2.5, nullptr},
      {2, 0.0, nullptr},
      {2, -3.0, nullptr},
      {3, 1e-11, nullptr},
      {4, std::nan(""), nullptr},
      {4, INFINITY, nullptr},
  };
  for (const Case& c : cases) {
    const VkDAIObjectId made = createQuantityOfKind(run.model(), c.kind, L"Q", VkString(), c.value);
    if (!c.entity) {
      EXPECT_TRUE(made.isNull()) << c.kind << " " << c.value;
      continue;
    }
    ASSERT_FALSE(made.isNull()) << c.kind << " " << c.value;
    EXPECT_EQ(run.run().entityName(made), c.entity);
  }
}

// Gives a boolean, which no quantity can hold.
class FlagCalculator : public PropertyCalculator {
 public:
  VkArray<VkAnsiString> getCalculatorNames() const override { return {}; }
  std::optional<CalculatedValue> calculate(const CalculationRequest&) const override { return true; }
};

TEST(ElementQuantities, AQuantityItsCalculatorCannotGiveCostsThatQuantityAlone) {
  const FlagCalculator flag;
  PropertyExport run(kElements, baseQuantities(9), {}, [&] {
    QuantitySetDescription description(L"Checked", getIfcModel()->getEntityDefinition("IfcDoor"));
    description.addEntry(L"Flag", QuantityKinds::kLength, &flag);
    description.addEntryWithParameter(L"Pieces", L"Pieces", QuantityKinds::kCount, nullptr);
    getQuantitySetDescriptions().append(VkArray<QuantitySetDescription>{description});
  });
  expectQuantities(quantitiesOf(run, run.product(41), "Qto_CheckedBaseQuantities"), {{"Pieces", 3}});
  EXPECT_TRUE(quantitySetsOf(run, run.product(41)).contains("Qto_DoorBaseQuantities"));
}

// Sets of the test's own in two groups after the built-in ones: each covers
// its entity and every entity below it, the sets of one object are written
// in registry order, and each set's GlobalId follows its name and the
// object's GlobalId.
TEST(ElementQuantities, BuiltInSetsCoverEntitiesBelowTheirsInRegistryOrder) {
  PropertyExport run(kElements, baseQuantities(9), {}, [] {
    const auto measured = [](const wchar_t* stem, const char* entity) {
      QuantitySetDescription description(stem, getIfcModel()->getEntityDefinition(entity));
      description.addEntry(L"NetVolume", QuantityKinds::kVolume, NetVolumeCalculator::getInstance());
      return description;
    };
    getQuantitySetDescriptions().append(VkArray<QuantitySetDescription>{measured(L"AnyElement", "IfcElement"),
                                                                        measured(L"Doors", "IfcDoor")});
    getQuantitySetDescriptions().append(
        VkArray<QuantitySetDescription>{measured(L"Slabs", "IfcSlab"), measured(L"Late", "IfcElement")});
  });
  struct Case {
    long long element;
    std::vector<std::string> sets;
  };
  const Case cases[] = {
      {40, {"Qto_AnyElementBaseQuantities", "Qto_LateBaseQuantities"}},
      {41,
       {"Qto_DoorBaseQuantities", "Qto_AnyElementBaseQuantities", "Qto_DoorsBaseQuantities",
        "Qto_LateBaseQuantities"}},
      {50,
       {"Qto_SlabBaseQuantities", "Qto_AnyElementBaseQuantities", "Qto_SlabsBaseQuantities",
        "Qto_LateBaseQuantities"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    const VkDAIObjectId product = run.product(c.element);
    const auto sets = quantitySetsOf(run, product);
    std::vector<std::pair<unsigned, std::string>> written;
    for (const std::string& name : c.sets) {
      const auto set = sets.find(name);
      ASSERT_NE(set, sets.end()) << name;
      written.emplace_back(static_cast<unsigned>(set->second.getHandle()), name);
      if (name == c.sets.front()) continue;
      const std::string source =
          "IfcElementQuantity:QuantitySet: " + name + ":" + run.run().text(product, "GlobalId");
      EXPECT_EQ(run.run().text(set->second, "GlobalId"), std::string(nameBasedGuid(source).view())) << name;
    }
    std::sort(written.begin(), written.end());
    std::vector<std::string> order;
    for (const auto& [handle, name] : written) order.push_back(name);
    EXPECT_EQ(order, c.sets);
  }
  EXPECT_FALSE(quantitySetsOf(run, run.product(40)).contains("Qto_DoorsBaseQuantities"));
  EXPECT_FALSE(quantitySetsOf(run, run.product(40)).contains("Qto_SlabsBaseQuantities"));
}

// A unit cube as a mesh of six square facets, facing out (80) or in (81).
const std::string kCubes = R"(,
  "project": {"displayUnits": {"length": "meters"}},
  "levels": [{"id": 20, "name": "L0", "elevation": 0}],
  "families": [{"id": 30, "name": "Block", "category": "GENERIC_MODELS", "types": [{"id": 31, "name": "B"}]}],
  "elements": [
    {"id": 80, "class": "familyInstance", "type": 31, "level": 20,
     "geometry": [{"kind": "mesh", "points": [[0, 0, 0], [1, 0, 0], [1, 1, 0], [0, 1, 0], [0, 0, 1], [1, 0, 1], [1, 1, 1], [0, 1, 1]],
                   "facets": [[0, 3, 2, 1], [4, 5, 6, 7], [0, 1, 5, 4], [3, 7, 6, 2], [0, 4, 7, 3], [1, 2, 6, 5]]}]},
    {"id": 81, "class": "familyInstance", "type": 31, "level": 20,
     "geometry": [{"kind": "mesh", "points": [[0, 0, 0], [1, 0, 0], [1, 1, 0], [0, 1, 0], [0, 0, 1], [1, 0, 1], [1, 1, 1], [0, 1, 1]],
                   "facets": [[1, 2, 3, 0], [7, 6, 5, 4], [4, 5, 1, 0], [2, 6, 7, 3], [3, 7, 4, 0], [5, 6, 2, 1]]}]}])";

std::optional<double> calculated(PropertyExport& run, const PropertyCalculator& calculator, long long id,
                                 const wchar_t* name) {
  const std::optional<CalculatedValue> value = run.calculate(calculator, id, name);
  return value ? std::optional<double>(value->getDoubleValue()) : std::nullopt;
}

TEST(ElementQuantities, NetVolumeAndSurfaceOfAMeshCountEveryCornerOfItsFacets) {
  PropertyExport run(kCubes, baseQuantities(9));
  const std::optional<double> volume = calculated(run, *NetVolumeCalculator::getInstance(), 80, L"NetVolume");
  const std::optional<double> area =
      calculated(run, *NetSurfaceAreaCalculator::getInstance(), 80, L"NetSurfaceArea");
  ASSERT_TRUE(volume && area);
  EXPECT_NEAR(*volume, 1.0, 1e-9);
  EXPECT_NEAR(*area, 6.0, 1e-9);
  // Facets facing in enclose a negative volume, which is no net volume.
  EXPECT_FALSE(calculated(run, *NetVolumeCalculator::getInstance(), 81, L"NetVolume"));
  EXPECT_NEAR(calculated(run, *NetSurfaceAreaCalculator::getInstance(), 81, L"NetSurfaceArea").value_or(0),
              6.0, 1e-9);
}

// A run whose mass unit is the tonne and whose time unit is the minute, in
// place of the set-up's kilogram and second (which equal the internal units
// and so would hide a value left unconverted).
void exportInTonnesAndMinutes() {
  UnitRegistry& units = getUnitRegistry();
  units.clear();
  units.addUnit(VkHvSpecTypeId::kMass, VkDAIObjectId(), 1e-3, 0.0);
  units.addUnit(VkHvSpecTypeId::kTime, VkDAIObjectId(), 1.0 / 60.0, 0.0);
}

TEST(ElementQuantities, WeightsAndTimesAreWrittenInTheExportsMassAndTimeUnits) {
  PropertyExport run(kElements, baseQuantities(9));
  exportInTonnesAndMinutes();
  const VkHvElementPtr door = run.run().database().getObjectId(41, false).openAs<VkHvElement>();
  ASSERT_TRUE(door);
  struct Case {
    int kind;
    const char* entity;
    const char* attribute;
    double value;  // of the door's "Mass" of 42.5 (kg, or s)
  };
  const Case cases[] = {
      {QuantityKinds::kWeight, "IfcQuantityWeight", "WeightValue", 0.0425},
      {QuantityKinds::kTime, "IfcQuantityTime", "TimeValue", 42.5 / 60.0},
  };
  const ParameterName name(L"Q"), noName(L""), mass(L"Mass");
  const VkString noText;
  for (const Case& c : cases) {
    QuantityRequest request(name, noText, noName);
    request.element = door.get();
    request.kind = c.kind;
    const VkDAIObjectId made = createQuantityFromParameter(run.model(), request, VkHvObjectId(), mass);
    ASSERT_FALSE(made.isNull()) << c.entity;
    EXPECT_EQ(run.run().entityName(made), c.entity);
    EXPECT_NEAR(run.run().real(made, c.attribute), c.value, 1e-12) << c.entity;
  }
  // The weight calculators read the same parameter under the property's name.
  for (const PropertyCalculator* calculator :
       {static_cast<const PropertyCalculator*>(GrossWeightCalculator::getInstance()),
        static_cast<const PropertyCalculator*>(NetWeightCalculator::getInstance())})
    EXPECT_NEAR(calculated(run, *calculator, 41, L"Mass").value_or(0), 0.0425, 1e-12);
}

// The override parameter name an entry keeps follows the set it is asked
// for, a set without a name the first included.
TEST(ElementQuantities, TheOverrideParameterNameFollowsTheSetName) {
  const QuantitySetEntry entry(L"Width");
  const struct {
    const wchar_t* set;
    const wchar_t* expected;
  } cases[] = {
      {L"", L".Width"},
      {L"Qto_WallBaseQuantities", L"Qto_WallBaseQuantities.Width"},
      {L"Qto_WallBaseQuantities", L"Qto_WallBaseQuantities.Width"},
      {L"Qto_DoorBaseQuantities", L"Qto_DoorBaseQuantities.Width"},
      {L"", L".Width"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(entry.getOverrideParameterName(c.set).text(), VkString(c.expected)) << c.set;
    EXPECT_EQ(entry.getOverrideParameterName(c.set).key().text(), VkString(c.expected).view()) << c.set;
  }
}

// A set keeps the first quantity of each name, in order, whether the
// repeated name comes next, later or never; a null quantity is left out.
// Names compare as the file writes them: letter case counts, and texts the
// file writes alike (lone surrogates as U+FFFD, a pair joined) are one name,
// as the names read back from the written quantities show.
TEST(ElementQuantitySets, KeepTheFirstQuantityOfEachName) {
  PropertiesRun run;
  const struct {
    std::vector<const wchar_t*> names;  // null: a null quantity
    std::vector<std::size_t> kept;      // positions in names
  } cases[] = {
      {{}, {}},
      {{L"Length", L"Width"}, {0, 1}},
      {{L"Length", L"Length", L"Width"}, {0, 2}},
      {{L"Length", L"Width", L"Length", L"Height", L"Width"}, {0, 1, 3}},
      {{L"Length", nullptr, L"Width"}, {0, 2}},
      {{L"Length", L"length", L"Length"}, {0, 1}},
      {{L"L\xD800", L"L\xDBFF", L"L\xFFFD", L"L"}, {0, 3}},
      {{L"L\xD83D\xDE00", L"L\x1F600", L"L\xD83D"}, {0, 2}},
      {{L"L\x110000", L"L\xFFFD", L"L\x10FFFF"}, {0, 2}},
      // More names than a set usually holds: a repeat of an early name and
      // of a later one are both left out.
      {{L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I", L"A", L"J", L"I", L"K"},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12}},
  };
  for (const auto& c : cases) {
    NamedQuantities quantities;
    VkArray<VkDAIObjectId> made, expected;
    for (const wchar_t* name : c.names) {
      made.append(name ? createIfcQuantityLength(&run.model(), name, L"", VkDAIObjectId(), 1.0)
                       : VkDAIObjectId());
      quantities.add(made[made.size() - 1], name ? name : L"Length");
    }
    for (std::size_t position : c.kept) expected.append(made[static_cast<unsigned>(position)]);
    // Filled in place of what the array held.
    VkArray<VkDAIObjectId> ids{VkDAIObjectId()};
    quantities.copyIdsTo(ids);
    EXPECT_EQ(ids, expected) << c.names.size() << " names";
    EXPECT_EQ(quantities.isEmpty(), expected.isEmpty());
    std::vector<VkString> written;
    for (const VkDAIObjectId& quantity : ids)
      written.push_back(readTextAttribute(*openInstance(quantity), VkIfc::kName));
    for (std::size_t i = 0; i < written.size(); ++i)
      for (std::size_t j = 0; j < i; ++j) EXPECT_NE(written[i], written[j]) << i << " and " << j;
  }
}

// A set of the name holding one length, written for the object.
VkDAIObjectId writeLengthSet(PropertiesRun& run, const VkString& name, const VkDAIObjectId& object) {
  VkDAI::Model& model = run.model();
  const VkString noText;
  QuantitySetContent content{name, noText, noText, {}};
  content.quantities.add(createIfcQuantityLength(&model, L"Length", L"", VkDAIObjectId(), 1.0), L"Length");
  return writeElementQuantitySet(model, content, object, generateGuid(), generateGuid());
}

// An object carries one set of a name for the run: the first written keeps
// it, for that object alone.
TEST(ElementQuantitySets, AnObjectCarriesOneSetOfAName) {
  PropertiesRun run;
  const VkDAIObjectId wall = run.instance("IfcWall");
  const VkDAIObjectId slab = run.instance("IfcSlab");
  const auto write = [&](const wchar_t* name, const VkDAIObjectId& object) {
    return writeLengthSet(run, name, object);
  };
  EXPECT_TRUE(isQuantitySetNameFree(wall, L"Qto_A"));
  EXPECT_FALSE(write(L"Qto_A", wall).isNull());
  EXPECT_FALSE(isQuantitySetNameFree(wall, L"Qto_A"));
  // Names asked one after another compare exactly.
  EXPECT_TRUE(isQuantitySetNameFree(wall, L"Qto_a"));
  EXPECT_TRUE(isQuantitySetNameFree(wall, L"Qto_AB"));
  EXPECT_FALSE(isQuantitySetNameFree(wall, L"Qto_A"));
  EXPECT_TRUE(write(L"Qto_A", wall).isNull());
  EXPECT_TRUE(isQuantitySetNameFree(wall, L"Qto_B"));
  EXPECT_TRUE(isQuantitySetNameFree(slab, L"Qto_A"));
  EXPECT_FALSE(write(L"Qto_B", wall).isNull());
  EXPECT_FALSE(write(L"Qto_A", slab).isNull());
  EXPECT_FALSE(isQuantitySetNameFree(wall, L"Qto_B"));
  EXPECT_FALSE(isQuantitySetNameFree(slab, L"Qto_A"));
  EXPECT_TRUE(isQuantitySetNameFree(slab, L"Qto_B"));
  EXPECT_TRUE(isQuantitySetNameFree(slab, L"Qto_C"));
}

// However many objects carry sets, each keeps the names written for it and
// no other, and each set is related to its own object: object i carries the
// names whose bits are set in i % 64. The names, more than are asked after
// in a row, run through in turn, some of the same length.
TEST(ElementQuantitySets, ManyObjectsKeepTheirOwnSetNames) {
  PropertiesRun run;
  const VkString names[] = {L"Qto_A", L"Qto_B", L"Qto_C", L"Qto_DD", L"Qto_E", L"Qto_FFF"};
  constexpr std::size_t kNames = std::size(names);
  std::vector<VkDAIObjectId> objects;
  for (int i = 0; i < 1500; ++i) objects.push_back(run.instance("IfcWall"));
  const auto carries = [](std::size_t object, std::size_t name) { return ((object % 64) >> name & 1) != 0; };
  std::map<VkDAIObjectId, VkDAIObjectId> objectOfSet;
  for (std::size_t i = 0; i < objects.size(); ++i)
    for (std::size_t n = 0; n < kNames; ++n)
      if (carries(i, n)) {
        const VkDAIObjectId set = writeLengthSet(run, names[n], objects[i]);
        ASSERT_FALSE(set.isNull()) << i << " " << n;
        objectOfSet.emplace(set, objects[i]);
      }
  std::vector<std::string> wrong;
  for (std::size_t i = 0; i < objects.size(); ++i)
    for (std::size_t n = 0; n < kNames; ++n)
      if (isQuantitySetNameFree(objects[i], names[n]) == carries(i, n))
        wrong.push_back(std::to_string(i) + " " + VkAnsiString(names[n]).c_str());
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong, first " << wrong.front();
  EXPECT_TRUE(isQuantitySetNameFree(VkDAIObjectId(), names[0]));
  const VkArray<VkDAIObjectId> relations = run.run().instances("IfcRelDefinesByProperties");
  EXPECT_EQ(relations.size(), objectOfSet.size());
  for (const VkDAIObjectId& relation : relations) {
    const auto set = objectOfSet.find(run.run().ref(relation, "RelatingPropertyDefinition"));
    ASSERT_NE(set, objectOfSet.end());
    EXPECT_EQ(run.run().refs(relation, "RelatedObjects"), VkArray<VkDAIObjectId>{set->second});
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
