// vkhost exports of the sample house with its property sets: the common sets
// of the built-in catalogue before IFC4 and of the definition files from
// IFC4 on, typed values in export units, the sets of types, schedules and
// parameter groups, classification references, stable GlobalIds, and
// definition folders holding files that must not be read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "e2e/e2e_folder.h"
#include "e2e/ifc_checkers.h"
#include "e2e/step_records.h"
#include "support/run_process.h"

namespace {

namespace fs = std::filesystem;

// Exports the sample with the options and returns the file's text.
std::string exportSample(const E2eFolder& folder, const std::string& sample, const std::string& name,
                         const std::vector<std::string>& options) {
  // The output path goes in without an extension, while the file is read back as name + ".ifc", so
  // the program is expected to append it. Each option becomes its own "--option" "Key=Value" pair.
  std::vector<std::string> args = {"export", samplePath(sample), "--output", folder / name};
  for (const std::string& option : options) {
    args.push_back("--option");
    args.push_back(option);
  }
  const ProcessResult r = runProgram("vkhost", args);
  // A non-void function can't use gtest's ASSERT macros, so a failed export is recorded here and
  // the function still goes on to read the file.
  EXPECT_EQ(r.exitCode, 0) << name << "\n" << r.out << r.err;
  return readFile(folder / (name + ".ifc"));
}

// The property sets of the file: which objects carry which sets, through
// relations or a type's HasPropertySets.
class PropertySets {
 public:
  // Builds the whole index once: relations first, then type objects, both through add(), so one
  // map answers for elements and types alike. Argument positions count from zero: in
  // IfcRelDefinesByProperties, 4 is the list of related objects and 5 the definition they share.
  explicit PropertySets(const std::string& file) : m_step(file) {
    for (int relation : m_step.of({"IFCRELDEFINESBYPROPERTIES"})) {
      // The definition's entity isn't checked, so whatever the relation points at is indexed by
      // its name, quantity sets included.
      const int set = StepRecords::ref(m_step.arg(relation, 5));
      for (int object : StepRecords::refs(m_step.arg(relation, 4))) add(object, set);
    }
    // Type objects: their sixth attribute is HasPropertySets.
    for (const auto& [id, record] : m_step.all()) {
      const std::string& entity = record.entity;
      // IFC2X3 calls door and window types styles, which the "TYPE" suffix would miss.
      const bool type = entity.ends_with("TYPE") || entity == "IFCDOORSTYLE" || entity == "IFCWINDOWSTYLE";
      // IFCRELDEFINESBYTYPE also ends with "TYPE", but its argument 5 is the type it assigns.
      // Without this test that type would be indexed as a property set of the relation.
      if (!type || entity.starts_with("IFCREL")) continue;
      for (int set : StepRecords::refs(m_step.arg(id, 5))) add(id, set);
    }
  }

  const StepRecords& step() const { return m_step; }
  // Name is the third attribute of entities derived from IfcRoot, after GlobalId and OwnerHistory.
  // Property sets derive from it too, so this works for sets as well as for objects and types.
  std::string name(int id) const { return StepRecords::text(m_step.arg(id, 2)); }
  // The instances whose name ends with the text.
  std::vector<int> named(std::initializer_list<const char*> entities, const std::string& end) const {
    std::vector<int> found;
    for (int id : m_step.of(entities)) {
      const std::string n = name(id);
      // The size test must come first: the sizes are unsigned, and a name shorter than the text
      // would make the subtraction wrap round. With the text ":1015", a name ending in ":Front
      // Door:1015" matches on its last five characters.
      if (n.size() >= end.size() && n.compare(n.size() - end.size(), end.size(), end) == 0)
        found.push_back(id);
    }
    return found;
  }
  // Looks up an instance that must be unique. With none or several it records a failure and
  // returns 0, an id that setsOf() has no entry for, so value() then yields "" and the test goes
  // on to report its other mismatches.
  int only(std::initializer_list<const char*> entities, const std::string& end) const {
    const std::vector<int> found = named(entities, end);
    EXPECT_EQ(found.size(), 1u) << end;
    return found.size() == 1 ? found[0] : 0;
  }
  // Set name to set instance.
  const std::map<std::string, int>& setsOf(int object) const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call. The other references point into m_sets and last as long as this PropertySets.
    static const std::map<std::string, int> kNone;
    const auto found = m_sets.find(object);
    return found == m_sets.end() ? kNone : found->second;
  }
  bool carries(int object, const std::string& setName) const { return setsOf(object).contains(setName); }
  // The names of a set's properties in the set's order.
  std::vector<std::string> propertyNames(int set) const {
    std::vector<std::string> names;
    // Argument 4 of an IfcPropertySet lists its properties, and argument 0 of a property is its
    // name. Repeated names are kept, which the duplicate check in the first test relies on.
    for (int property : StepRecords::refs(m_step.arg(set, 4)))
      names.push_back(StepRecords::text(m_step.arg(property, 0)));
    return names;
  }
  // The value of the single-value property of the object's set ("" without).
  std::string value(int object, const std::string& setName, const std::string& property) const {
    const auto set = setsOf(object).find(setName);
    // Both setsOf() calls return a reference to the same map, so the iterator and end() can be
    // compared.
    if (set == setsOf(object).end()) return {};
    for (int id : StepRecords::refs(m_step.arg(set->second, 4))) {
      // Argument 2 of a single-value property is its nominal value, returned as raw STEP text with
      // its type around it, such as IFCLABEL('REI 90'). Comparing that text checks the type and
      // the value together.
      if (StepRecords::text(m_step.arg(id, 0)) == property) return m_step.arg(id, 2);
    }
    return {};
  }
  // Every set that some object carries.
  std::set<int> carriedSets() const {
    // Ids are collected, not names, so a set shared by several objects appears once.
    std::set<int> sets;
    for (const auto& [object, byName] : m_sets) {
      for (const auto& [name, set] : byName) sets.insert(set);
    }
    return sets;
  }
  const std::map<int, std::map<std::string, int>>& all() const { return m_sets; }

 private:
  void add(int object, int set) {
    const std::string setName = name(set);
    // emplace() leaves an existing entry alone, so a second set of the same name on one object
    // fails the test and the first one stays indexed. The same set attached twice to an object
    // fails in the same way.
    EXPECT_TRUE(m_sets[object].emplace(setName, set).second) << "#" << object << " carries two " << setName;
  }

  StepRecords m_step;
  std::map<int, std::map<std::string, int>> m_sets;
};

// The number in a typed value: "IFCLENGTHMEASURE(3048.)" -> 3048; NaN for
// a value of another type.
double measure(const std::string& value, const std::string& type) {
  // NaN compares false with everything, so a value of the wrong type, or the "" of a missing
  // property, makes EXPECT_NEAR fail without a check of its own at the call.
  if (value.rfind(type + "(", 0) != 0) return std::nan("");
  // Skips the type and its bracket: for "IFCLENGTHMEASURE(3048.)" that is 16 + 1 characters,
  // leaving "3048.)". stod stops at the closing bracket.
  return std::stod(value.substr(type.size() + 1));
}

// The entities a wall may be written as. Lookups that must work for each exported version accept
// both.
const char* const kWalls[] = {"IFCWALL", "IFCWALLSTANDARDCASE"};

// Pairs a value of the FileVersion option with where that export's common sets are defined.
struct Version {
  const char* fileVersion;
  const char* definitions;  // the definition folder its common sets come from; null: the catalogue
};

// Versions 9 and 10 share the IFC4 folder, 11 has its own, and 4 has none, which sends the first
// test down its catalogue branch.
constexpr Version kVersions[] = {{"4", nullptr}, {"9", "IFC4"}, {"10", "IFC4"}, {"11", "IFC4X3"}};

// Exports the house once per version and checks it from several sides: known values on elements
// and types, the makeup of each carried set, sets left without a carrier, and who carries the door
// schedule's set. The version is part of the file name, so the exports don't overwrite each other
// in the shared folder.
TEST(PropertySetsE2e, TheHousesCommonSetsComeFromTheCatalogueOrTheDefinitionsOfItsSchema) {
  const E2eFolder folder;
  for (const Version& v : kVersions) {
    const std::string what = std::string("FileVersion ") + v.fileVersion;
    const std::string name = std::string("house-") + v.fileVersion;
    const PropertySets sets(exportSample(
        folder, "house.json", name,
        {std::string("FileVersion=") + v.fileVersion, "IfcCommonPropSets=true", "Schedules=true"}));
    // Each element class carries its common set, with typed values.
    const int wall = sets.only({"IFCWALL", "IFCWALLSTANDARDCASE"}, ":Ground Floor South Wall:1000");
    // The expected strings include the measure type, so a fire rating written as an identifier, or
    // a reference written as a label, would fail even with the right text.
    EXPECT_EQ(sets.value(wall, "Pset_WallCommon", "IsExternal"), "IFCBOOLEAN(.T.)") << what;
    EXPECT_EQ(sets.value(wall, "Pset_WallCommon", "LoadBearing"), "IFCBOOLEAN(.T.)") << what;
    EXPECT_EQ(sets.value(wall, "Pset_WallCommon", "FireRating"), "IFCLABEL('REI 90')") << what;
    EXPECT_EQ(sets.value(wall, "Pset_WallCommon", "Reference"), "IFCIDENTIFIER('EW-300')") << what;
    EXPECT_EQ(sets.value(wall, "Pset_WallCommon", "ThermalTransmittance"),
              "IFCTHERMALTRANSMITTANCEMEASURE(0.28)")
        << what;
    const int door = sets.only({"IFCDOOR"}, ":Front Door:1015");
    EXPECT_EQ(sets.value(door, "Pset_DoorCommon", "FireRating"), "IFCLABEL('EI 30')") << what;
    EXPECT_EQ(sets.value(door, "Pset_DoorCommon", "ThermalTransmittance"),
              "IFCTHERMALTRANSMITTANCEMEASURE(1.8)")
        << what;
    for (int window : sets.step().of({"IFCWINDOW"}))
      EXPECT_EQ(sets.value(window, "Pset_WindowCommon", "IsExternal"), "IFCBOOLEAN(.T.)") << what;
    // Slabs with another rating or without the set add 0, so the house may hold further slabs, but
    // exactly two must be rated REI 60.
    unsigned floors = 0;
    for (int slab : sets.step().of({"IFCSLAB"}))
      floors += sets.value(slab, "Pset_SlabCommon", "FireRating") == "IFCLABEL('REI 60')" ? 1 : 0;
    EXPECT_EQ(floors, 2u) << what;
    const int room = sets.only({"IFCSPACE"}, "001");
    EXPECT_EQ(sets.value(room, "Pset_SpaceCommon", "Reference"), "IFCIDENTIFIER('R-001')") << what;

    // Runs over elements and types together. A set shared by several objects is looked at once for
    // each of them.
    for (const auto& [object, byName] : sets.all()) {
      for (const auto& [setName, set] : byName) {
        const std::vector<std::string> names = sets.propertyNames(set);
        // Duplicates collapse in the std::set: the names A, B, A give 2 distinct against 3 listed.
        const std::set<std::string> distinct(names.begin(), names.end());
        EXPECT_EQ(distinct.size(), names.size()) << what << " " << setName << " names a property twice";
        // Sets without this prefix, such as "Dimensions" or "Door Schedule PSET", aren't common
        // sets: the name order and the definition files don't apply to them.
        if (setName.rfind("Pset_", 0) != 0) continue;
        if (!v.definitions) {
          // The catalogue's sets hold their properties in name order.
          EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << what << " " << setName;
        } else {
          // From IFC4 on every common set is one of the schema's definitions.
          const fs::path file =
              fs::path(VK_SOURCE_DIR) / "data/psdqto" / v.definitions / "psd" / (setName + ".xml");
          EXPECT_TRUE(fs::exists(file)) << what << " " << setName << " has no definition";
        }
      }
    }
    // No set is written without an object that carries it.
    const std::set<int> carried = sets.carriedSets();
    // Being carried means being reached through a relation or through a type's own list, so a set
    // held by a type alone also counts.
    for (int set : sets.step().of({"IFCPROPERTYSET"}))
      EXPECT_TRUE(carried.contains(set)) << what << " set #" << set << " " << sets.name(set);

    // Types carry their sets themselves.
    const int wallType = sets.only({"IFCWALLTYPE"}, "Exterior - Brick 300");
    EXPECT_EQ(sets.value(wallType, "Pset_WallCommon", "FireRating"), "IFCLABEL('REI 90')") << what;
    // The type is a door style in IFC2X3 and a door type from IFC4 on, so both entities are
    // searched.
    const int doorType = sets.only({"IFCDOORTYPE", "IFCDOORSTYLE"}, "900 x 2100 Exterior");
    EXPECT_EQ(sets.value(doorType, "Pset_DoorCommon", "FireRating"), "IFCLABEL('EI 30')") << what;

    // The door schedule's set: on the doors it lists and their types only;
    // a door's size column reads the type's width and height.
    for (int id : sets.step().of({"IFCDOOR"})) {
      // The door numbered 1028 is the one the schedule leaves out. Comparing carries() with this
      // flag tests both directions: listed doors must have the set and this one must not.
      const bool listed = sets.name(id).find(":1028") == std::string::npos;
      EXPECT_EQ(sets.carries(id, "Door Schedule PSET"), listed) << what << " " << sets.name(id);
    }
    EXPECT_EQ(sets.value(door, "Door Schedule PSET", "Size"), "IFCTEXT('900 x 2100')") << what;
    EXPECT_TRUE(sets.carries(doorType, "Door Schedule PSET")) << what;
    for (const auto& [object, byName] : sets.all()) {
      const std::string& entity = sets.step().at(object).entity;
      // The prefix covers IFCDOOR, IFCDOORTYPE and IFCDOORSTYLE. Everything else that carries sets
      // must be without the schedule's set.
      if (entity.rfind("IFCDOOR", 0) == 0) continue;
      EXPECT_FALSE(byName.contains("Door Schedule PSET"))
          << what << " " << entity << " " << sets.name(object);
    }
    expectCheckersFindNothing(folder / (name + ".ifc"));
  }
}

// Follows the classification from both ends: from the wall type to its walls, and from the
// Uniformat system through the B2010 reference to the objects associated with it. Both paths must
// arrive at the same walls.
TEST(PropertySetsE2e, TheAssemblyCodeOfTheExteriorWallsIsOneUniformatReferenceForAllOfThem) {
  const E2eFolder folder;
  for (const Version& v : kVersions) {
    const std::string what = std::string("FileVersion ") + v.fileVersion;
    const std::string name = std::string("house-cl-") + v.fileVersion;
    const PropertySets sets(exportSample(
        folder, "house.json", name, {std::string("FileVersion=") + v.fileVersion, "IfcCommonPropSets=true"}));
    const StepRecords& step = sets.step();
    std::vector<int> uniformat;
    for (int id : step.of({"IFCCLASSIFICATION"})) {
      if (StepRecords::text(step.arg(id, 3)) == "Uniformat") uniformat.push_back(id);
    }
    // Stops the test here, since uniformat[0] is read below.
    ASSERT_EQ(uniformat.size(), 1u) << what;
    // The walls of the exterior type carry "[Uniformat]B2010:Exterior Walls".
    std::set<int> exterior;
    const int wallType = sets.only({"IFCWALLTYPE"}, "Exterior - Brick 300");
    for (int relation : step.of({"IFCRELDEFINESBYTYPE"})) {
      // Argument 5 of this relation is the type and argument 4 the objects it is assigned to.
      if (StepRecords::ref(step.arg(relation, 5)) != wallType) continue;
      for (int wall : StepRecords::refs(step.arg(relation, 4))) exterior.insert(wall);
    }
    // Without this, an association that lists no wall would equal an empty set of exterior walls
    // and pass.
    ASSERT_FALSE(exterior.empty()) << what;
    unsigned references = 0;
    for (int reference : step.of({"IFCCLASSIFICATIONREFERENCE"})) {
      // In a classification reference, argument 1 is the code, 2 its title and 3 the
      // classification it belongs to.
      if (StepRecords::text(step.arg(reference, 1)) != "B2010") continue;
      ++references;
      EXPECT_EQ(StepRecords::text(step.arg(reference, 2)), "Exterior Walls") << what;
      EXPECT_EQ(StepRecords::ref(step.arg(reference, 3)), uniformat[0]) << what;
      unsigned associations = 0;
      for (int relation : step.of({"IFCRELASSOCIATESCLASSIFICATION"})) {
        if (StepRecords::ref(step.arg(relation, 5)) != reference) continue;
        ++associations;
        std::set<int> walls;
        for (int object : StepRecords::refs(step.arg(relation, 4))) {
          // The association may list objects other than walls, so these are filtered out before
          // comparing. The comparison of sets then fails for a missing exterior wall as well as
          // for an extra wall of another type.
          if (std::find(std::begin(kWalls), std::end(kWalls), step.at(object).entity) != std::end(kWalls))
            walls.insert(object);
        }
        EXPECT_EQ(walls, exterior) << what;
      }
      // All walls must share one association; one relation per wall would be counted here.
      EXPECT_EQ(associations, 1u) << what;
    }
    // Counted outside the loop so that a file without any B2010 reference fails too, where the
    // checks inside would simply not run.
    EXPECT_EQ(references, 1u) << what;
  }
}

// The same parameters are read from a project in millimetres and from one in metres. Lengths must
// follow the project's unit, while the other measures keep the same unit in every case.
TEST(PropertySetsE2e, ParameterValuesAreWrittenInTheMeasureAndUnitOfTheirSpecType) {
  const E2eFolder folder;
  struct Case {
    const char* sample;
    const char* fileVersion;
    // Scales the expected lengths and their tolerance: 1000 for the house, 1 for the other sample.
    double metre;  // a metre in the project's length unit
    const char* wall;
    const char* door;
    const char* doorType;
    // Volume and area are given in metres whatever the length unit, so the checks below don't
    // multiply them by metre.
    double volume;  // m³
    double area;    // m²
  };
  const Case cases[] = {
      {"house.json", "4", 1000.0, ":1000", ":1015", "900 x 2100 Exterior", 10.8, 46.4},
      {"house.json", "9", 1000.0, ":1000", ":1015", "900 x 2100 Exterior", 10.8, 46.4},
      {"house.json", "11", 1000.0, ":1000", ":1015", "900 x 2100 Exterior", 10.8, 46.4},
      {"property-sets.json", "9", 1.0, ":2300", ":2310", "900 x 2100", 5.4, 11.5},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.sample) + " FileVersion " + c.fileVersion;
    // The first five letters tell the samples apart: "house-units-9" and "prope-units-9". Both are
    // exported as version 9 into one folder.
    const std::string name = std::string(c.sample).substr(0, 5) + "-units-" + c.fileVersion;
    const PropertySets sets(exportSample(
        folder, c.sample, name,
        {std::string("FileVersion=") + c.fileVersion, "IfcCommonPropSets=true", "HalvoPropSets=true"}));
    // The nominal length read from this wall is 3.048 m, so 3048 is expected from the house and
    // 3.048 from the other sample.
    const int wall = sets.only({"IFCWALL", "IFCWALLSTANDARDCASE"}, c.wall);
    // 10 ft.
    EXPECT_NEAR(measure(sets.value(wall, "Dimensions", "Nominal Length"), "IFCLENGTHMEASURE"),
                3.048 * c.metre, 1e-9 * c.metre)
        << what;
    EXPECT_NEAR(measure(sets.value(wall, "Dimensions", "Nominal Volume"), "IFCVOLUMEMEASURE"), c.volume, 1e-9)
        << what;
    EXPECT_NEAR(measure(sets.value(wall, "Data", "Heating Load"), "IFCPOWERMEASURE"), 1200.0, 1e-9) << what;
    EXPECT_NEAR(measure(sets.value(wall, "Data", "Design Temperature"), "IFCTHERMODYNAMICTEMPERATUREMEASURE"),
                20.0, 1e-9)
        << what;
    EXPECT_NEAR(measure(sets.value(wall, "Data", "Supply Current"), "IFCELECTRICCURRENTMEASURE"), 16.0, 1e-9)
        << what;
    const int room = sets.only({"IFCSPACE"}, "001");
    EXPECT_NEAR(measure(sets.value(room, "Dimensions", "GrossPlannedArea"), "IFCAREAMEASURE"), c.area, 1e-9)
        << what;
    const int door = sets.only({"IFCDOOR"}, c.door);
    const int doorType = sets.only({"IFCDOORTYPE", "IFCDOORSTYLE"}, c.doorType);
    // 0.002 m³/s in litres per second, the file's flow unit.
    EXPECT_NEAR(measure(sets.value(doorType, "Data", "Infiltration"), "IFCVOLUMETRICFLOWRATEMEASURE"), 2.0,
                1e-9)
        << what;
    // 2.1 m gives 2100 in the house and 2.1 in the other sample.
    EXPECT_NEAR(measure(sets.value(doorType, "Dimensions", "Height"), "IFCLENGTHMEASURE"), 2.1 * c.metre,
                1e-9 * c.metre)
        << what;
    EXPECT_EQ(sets.value(door, "Pset_DoorCommon", "ThermalTransmittance"),
              "IFCTHERMALTRANSMITTANCEMEASURE(1.8)")
        << what;
    if (std::string(c.sample) == "house.json") {
      // IFC2X3 has no roof type: the type's set goes to the roof.
      const std::vector<int> roofTypes = sets.named({"IFCROOFTYPE"}, "Tiled Roof 200");
      // On the roof itself the set is called "Dimensions(Type)", which keeps it apart from the
      // roof's own "Dimensions": an object may carry just one set of each name. The lookup of the
      // roof runs only when there is no roof type.
      const std::string pitch =
          roofTypes.empty() ? sets.value(sets.only({"IFCROOF"}, ":1014"), "Dimensions(Type)", "PitchAngle")
                            : sets.value(roofTypes[0], "Dimensions", "PitchAngle");
      EXPECT_NEAR(measure(pitch, "IFCPLANEANGLEMEASURE"), 30.0, 1e-9) << what;
    }
    expectCheckersFindNothing(folder / (name + ".ifc"));
  }
}

// Exports the house twice with the same options and compares the GlobalIds. Instance numbers are
// left out of the comparison; sets are matched by their object's GlobalId and their name.
TEST(PropertySetsE2e, ASecondExportGivesEverySetAndRelationTheSameGlobalId) {
  const E2eFolder folder;
  const std::vector<std::string> options = {"FileVersion=9", "IfcCommonPropSets=true", "Schedules=true",
                                            "HalvoPropSets=true"};
  // (object GlobalId, set name) -> set GlobalId, and the relations' GlobalIds.
  const auto globalIds = [](const PropertySets& sets) {
    std::map<std::string, std::string> bySet;
    for (const auto& [object, byName] : sets.all()) {
      // A set shared by several objects gets an entry under each of them, so a change in who
      // carries it shows up as well.
      for (const auto& [setName, set] : byName)
        bySet[sets.step().arg(object, 0) + " " + setName] = sets.step().arg(set, 0);
    }
    // Relations have no key to match them by, so only the collection of their GlobalIds is
    // compared, whatever their order in the file.
    std::set<std::string> relations;
    for (int id : sets.step().of({"IFCRELDEFINESBYPROPERTIES", "IFCRELASSOCIATESCLASSIFICATION"}))
      relations.insert(sets.step().arg(id, 0));
    return std::make_pair(bySet, relations);
  };
  // The temporary PropertySets ends with this statement; the lambda returns copies of the strings,
  // so nothing refers back to it.
  const auto first = globalIds(PropertySets(exportSample(folder, "house.json", "first", options)));
  const auto second = globalIds(PropertySets(exportSample(folder, "house.json", "second", options)));
  // Two empty maps would be equal, so the comparison counts only once the export is known to have
  // produced many sets.
  EXPECT_GT(first.first.size(), 100u);
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
}

// Puts two usable definitions beside a truncated one and one with an external entity. The export
// must succeed, name both skipped files, leave their content out and still write the usable sets.
TEST(PropertySetsE2e, DefinitionFilesThatCannotBeReadSafelyAreSkippedWithAMessageEach) {
  const E2eFolder folder;
  const fs::path psd = folder / "psd";
  fs::create_directories(psd);
  for (const char* set : {"Pset_WallCommon.xml", "Pset_DoorCommon.xml"})
    fs::copy_file(fs::path(VK_SOURCE_DIR) / "data/psdqto/IFC4/psd" / set, psd / set);
  // The text breaks off inside a tag, so it isn't well-formed XML. The temporary stream closes at
  // the end of the statement, which puts the text on disk before the program starts.
  std::ofstream(psd / "Pset_Broken.xml") << "<PropertySetDef><Name>Pset_Broken</Name><Applicable";
  const std::string secret = folder / "secret.txt";
  // This text serves as a marker: it is searched for in the exported file to see whether the
  // entity was expanded.
  std::ofstream(secret) << "not to be read";
  // Apart from the entity this is a complete definition for IfcWall, and its one property,
  // Reference, is one the south wall has a value for. The missing Pset_External below therefore
  // points to the skip, not to a definition that matches nothing.
  std::ofstream(psd / "Pset_External.xml")
      << "<?xml version=\"1.0\"?>\n<!DOCTYPE PropertySetDef [<!ENTITY secret SYSTEM \"file://" << secret
      << "\">]>\n<PropertySetDef><Name>Pset_External</Name><Definition>&secret;</Definition>"
         "<ApplicableClasses><ClassName>IfcWall</ClassName></ApplicableClasses>"
         "<PropertyDefs><PropertyDef><Name>Reference</Name><PropertyType><TypePropertySingleValue>"
         "<DataType "
         "type=\"IfcIdentifier\"/></TypePropertySingleValue></PropertyType></PropertyDef></PropertyDefs>"
         "</PropertySetDef>\n";
  // Called directly and not through exportSample(), which returns only the file's text: the
  // printed messages are needed here.
  const ProcessResult r =
      runProgram("vkhost", {"export", samplePath("house.json"), "--option", "FileVersion=9", "--option",
                            "IfcCommonPropSets=true", "--option", "PSDFolder=" + psd.string(), "--output",
                            folder / "house"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // Joined so that the messages are found on whichever stream they are printed.
  const std::string printed = r.out + r.err;
  for (const char* file : {"Pset_Broken.xml", "Pset_External.xml"})
    EXPECT_NE(printed.find("Definition file " + (psd / file).string() + " skipped"), std::string::npos)
        << file << "\n"
        << printed;
  const std::string ifc = readFile(folder / "house.ifc");
  // Searches the raw file text, so the marker would be found in any record, not just in property
  // sets.
  EXPECT_EQ(ifc.find("not to be read"), std::string::npos);
  EXPECT_EQ(ifc.find("Pset_External"), std::string::npos);
  const PropertySets sets(ifc);
  const int wall = sets.only({"IFCWALL"}, ":Ground Floor South Wall:1000");
  // The usable definition in the same folder must still take effect after the two skipped files.
  EXPECT_EQ(sets.value(wall, "Pset_WallCommon", "FireRating"), "IFCLABEL('REI 90')");
  expectCheckersFindNothing(folder / "house.ifc");
}

// Definitions of one's own that apply to the same class: each set gets the
// properties of the parameters the element has, found by position in each
// set, and a set none of whose parameters the element has is left out. Of
// two definitions of one name, the one that gives properties makes the set.
TEST(PropertySetsE2e, EachSetOfTheDefinitionsOfOneClassGetsThePropertiesTheElementHas) {
  const E2eFolder folder;
  const fs::path psd = folder / "psd";
  fs::create_directories(psd);
  // Writes a minimal definition for IfcWall with the properties in the order given. The type is
  // IfcReal throughout, as only the names are checked below. The stream closes on return, so each
  // file is complete before the export reads it.
  const auto writeDefinition = [&](const std::string& file, const std::string& setName,
                                   std::initializer_list<const char*> properties) {
    std::ofstream out(psd / file);
    out << "<?xml version=\"1.0\"?>\n<PropertySetDef><Name>" << setName
        << "</Name><ApplicableClasses><ClassName>IfcWall</ClassName></ApplicableClasses><PropertyDefs>";
    for (const char* property : properties) {
      out << "<PropertyDef><Name>" << property
          << "</Name><PropertyType><TypePropertySingleValue><DataType type=\"IfcReal\"/>"
             "</TypePropertySingleValue></PropertyType></PropertyDef>";
    }
    out << "</PropertyDefs></PropertySetDef>\n";
  };
  // The house's walls have "Nominal Length" and "Heating Load", and none of
  // the absent names.
  writeDefinition("Pset_First.xml", "Pset_First", {"AbsentOne", "AbsentTwo"});
  // The absent name comes first, so the match sits at the second position. "HeatingLoad" also has
  // to be matched to the parameter "Heating Load", whose name has a space.
  writeDefinition("Pset_Second.xml", "Pset_Second", {"AbsentThree", "HeatingLoad"});
  // Here the absent name lies between two matches, and "HeatingLoad" stands third, where
  // Pset_Second has it second. A position carried over from one set to the other would pick the
  // wrong property.
  writeDefinition("Pset_Third.xml", "Pset_Third", {"NominalLength", "AbsentFour", "HeatingLoad"});
  // Of the two files that define Pset_Twice, this one gives the wall no property, so the set must
  // come from the other, with "NominalLength" alone.
  writeDefinition("Pset_TwiceA.xml", "Pset_Twice", {"AbsentFive"});
  writeDefinition("Pset_TwiceB.xml", "Pset_Twice", {"AbsentSix", "NominalLength"});
  const ProcessResult r =
      runProgram("vkhost", {"export", samplePath("house.json"), "--option", "FileVersion=9", "--option",
                            "IfcCommonPropSets=true", "--option", "PSDFolder=" + psd.string(), "--output",
                            folder / "house"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const PropertySets sets(readFile(folder / "house.ifc"));
  for (const int wall : sets.named({"IFCWALL"}, "Wall:1000")) {
    const std::map<std::string, int>& carried = sets.setsOf(wall);
    EXPECT_FALSE(carried.contains("Pset_First"));
    // The lists are compared in order, so Pset_Third must keep its definition's order once the
    // absent name has dropped out.
    const struct {
      const char* set;
      std::vector<std::string> properties;
    } expected[] = {{"Pset_Second", {"HeatingLoad"}},
                    {"Pset_Third", {"NominalLength", "HeatingLoad"}},
                    {"Pset_Twice", {"NominalLength"}}};
    for (const auto& e : expected) {
      // Must stop the test, because at() on the next line throws for a missing name.
      ASSERT_TRUE(carried.contains(e.set)) << e.set;
      EXPECT_EQ(sets.propertyNames(carried.at(e.set)), e.properties) << e.set;
    }
  }
  // The loop above checks nothing when no wall matches, so the count is verified separately.
  EXPECT_EQ(sets.named({"IFCWALL"}, "Wall:1000").size(), 1u);
  expectCheckersFindNothing(folder / "house.ifc");
}

}  // namespace
