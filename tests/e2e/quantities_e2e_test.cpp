// vkhost exports of the sample house with its base quantities: the walls'
// quantities measured from their geometry, the sets named by schema with one
// set of a name per object, door areas from their sizes, and every file
// through the checkers (unique quantity names, no negative quantity).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "e2e/e2e_folder.h"
#include "e2e/ifc_checkers.h"
#include "e2e/step_records.h"
#include "support/run_process.h"

namespace {

// Name to value of one IfcElementQuantity.
using Quantities = std::map<std::string, double>;

// The quantity sets of the file by the object they are related to.
class QuantitySets {
 public:
  explicit QuantitySets(const std::string& file) : m_step(file) {
    for (int relation : m_step.of({"IFCRELDEFINESBYPROPERTIES"})) {
      const int set = StepRecords::ref(m_step.arg(relation, 5));
      if (m_step.at(set).entity != "IFCELEMENTQUANTITY") continue;
      const std::string name = StepRecords::text(m_step.arg(set, 2));
      for (int object : StepRecords::refs(m_step.arg(relation, 4)))
        EXPECT_TRUE(m_sets[object].emplace(name, set).second) << "#" << object << " carries two " << name;
    }
  }

  const StepRecords& step() const { return m_step; }
  const std::map<std::string, int>& setsOf(int object) const {
    static const std::map<std::string, int> kNone;
    const auto found = m_sets.find(object);
    return found == m_sets.end() ? kNone : found->second;
  }
  Quantities quantities(int object, const std::string& setName) const {
    Quantities values;
    const auto set = setsOf(object).find(setName);
    if (set == setsOf(object).end()) return values;
    for (int quantity : StepRecords::refs(m_step.arg(set->second, 5)))
      values.emplace(StepRecords::text(m_step.arg(quantity, 0)), std::stod(m_step.arg(quantity, 3)));
    return values;
  }
  // The objects of the entities whose Name ends with the text.
  int named(std::initializer_list<const char*> entities, const std::string& end) const {
    for (int id : m_step.of(entities)) {
      const std::string name = StepRecords::text(m_step.arg(id, 2));
      if (name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0)
        return id;
    }
    ADD_FAILURE() << "no " << end;
    return 0;
  }

 private:
  StepRecords m_step;
  std::map<int, std::map<std::string, int>> m_sets;
};

std::string exportHouse(const E2eFolder& folder, const std::string& fileVersion,
                        const std::string& extraOption = "IfcCommonPropSets=false") {
  const std::string name = "house-quantities-" + fileVersion;
  const ProcessResult r =
      runProgram("vkhost", {"export", samplePath("house.json"), "--output", folder / name, "--option",
                            "FileVersion=" + fileVersion, "--option", "BaseQuantities=true", "--option",
                            extraOption});
  EXPECT_EQ(r.exitCode, 0) << name << "\n" << r.out << r.err;
  return folder / (name + ".ifc");
}

void expectQuantities(const Quantities& actual, const Quantities& expected, const std::string& what) {
  for (const auto& [name, value] : expected) {
    ASSERT_TRUE(actual.contains(name)) << what << " lacks " << name;
    EXPECT_NEAR(actual.at(name), value, 1e-6) << what << " " << name;
  }
}

TEST(QuantitiesE2e, TheHousesWallsCarryTheirMeasuredBaseQuantities) {
  const E2eFolder folder;
  const std::string path = exportHouse(folder, "4");
  const QuantitySets sets(readFile(path));
  for (int wall : sets.step().of({"IFCWALL", "IFCWALLSTANDARDCASE"})) {
    const Quantities quantities = sets.quantities(wall, "BaseQuantities");
    for (const char* name : {"Height", "Length", "Width", "GrossFootprintArea", "GrossVolume",
                             "GrossSideArea", "NetSideArea", "NetVolume"})
      EXPECT_TRUE(quantities.contains(name)) << "#" << wall << " lacks " << name;
  }
  // The south wall: 12.3 long to the faces of the walls it joins, 3 high
  // and 0.3 thick (its layers), less a door of 0.9 by 2.1 and two windows of 1.2 by
  // 1.2 in its side; lengths in millimetres, areas and volumes in metres.
  const int south = sets.named({"IFCWALL", "IFCWALLSTANDARDCASE"}, ":Ground Floor South Wall:1000");
  const double net = 12.3 * 3.0 - 0.9 * 2.1 - 2 * 1.2 * 1.2;
  expectQuantities(sets.quantities(south, "BaseQuantities"),
                   {{"Height", 3000},
                    {"Length", 12300},
                    {"Width", 300},
                    {"GrossFootprintArea", 12.3 * 0.3},
                    {"GrossSideArea", 12.3 * 3.0},
                    {"NetSideArea", net},
                    {"GrossVolume", 12.3 * 3.0 * 0.3},
                    {"NetVolume", net * 0.3}},
                   "south wall");
  expectCheckersFindNothing(path);
}

TEST(QuantitiesE2e, FromIfc4OnEachSetIsNamedAfterItsEntityOncePerObject) {
  const E2eFolder folder;
  for (const char* version : {"9", "10", "11"}) {
    const std::string path = exportHouse(folder, version);
    const QuantitySets sets(readFile(path));
    const auto expectSet = [&](int object, const char* setName) {
      EXPECT_TRUE(sets.setsOf(object).contains(setName)) << version << " #" << object << " lacks " << setName;
    };
    for (int wall : sets.step().of({"IFCWALL", "IFCWALLSTANDARDCASE"}))
      expectSet(wall, "Qto_WallBaseQuantities");
    for (int slab : sets.step().of({"IFCSLAB"})) expectSet(slab, "Qto_SlabBaseQuantities");
    for (int space : sets.step().of({"IFCSPACE"})) expectSet(space, "Qto_SpaceBaseQuantities");
    for (int door : sets.step().of({"IFCDOOR"})) {
      expectSet(door, "Qto_DoorBaseQuantities");
      // A door's area is its height times its width.
      const Quantities quantities = sets.quantities(door, "Qto_DoorBaseQuantities");
      ASSERT_TRUE(quantities.contains("Area") && quantities.contains("Height") &&
                  quantities.contains("Width"))
          << version;
      EXPECT_NEAR(quantities.at("Area"), quantities.at("Height") * quantities.at("Width") / 1e6, 1e-9)
          << version;
    }
    // The front door: 0.9 by 2.1.
    expectQuantities(sets.quantities(sets.named({"IFCDOOR"}, ":Front Door:1015"), "Qto_DoorBaseQuantities"),
                     {{"Height", 2100}, {"Width", 900}, {"Area", 0.9 * 2.1}}, version);
    for (const auto& [id, record] : sets.step().all()) {
      if (record.entity.rfind("IFCQUANTITY", 0) != 0) continue;
      EXPECT_GT(std::stod(sets.step().arg(id, 3)), 0.0) << version << " #" << id;
    }
    expectCheckersFindNothing(path);
  }
}

// The number in a typed value: "IFCCOUNTMEASURE(16.)" -> 16.
double number(const std::string& value) {
  const std::size_t open = value.find('(');
  return open == std::string::npos ? std::nan("") : std::stod(value.substr(open + 1));
}

TEST(QuantitiesE2e, TheHousesStairCountsItsRisersAndTreadsFromItsRuns) {
  const E2eFolder folder;
  const std::string path = exportHouse(folder, "9", "IfcCommonPropSets=true");
  const StepRecords step(readFile(path));
  // Property name to value of the sets related to the object.
  const auto properties = [&](int object) {
    std::map<std::string, std::string> values;
    for (int relation : step.of({"IFCRELDEFINESBYPROPERTIES"})) {
      const std::vector<int> objects = StepRecords::refs(step.arg(relation, 4));
      if (std::find(objects.begin(), objects.end(), object) == objects.end()) continue;
      const int set = StepRecords::ref(step.arg(relation, 5));
      if (step.at(set).entity != "IFCPROPERTYSET") continue;
      for (int property : StepRecords::refs(step.arg(set, 4)))
        if (step.at(property).entity == "IFCPROPERTYSINGLEVALUE")
          values.emplace(StepRecords::text(step.arg(property, 0)), step.arg(property, 2));
    }
    return values;
  };
  // The main stair: one run from 0 to 3 m over risers 0 to 16, 15 treads.
  int stair = 0;
  for (int id : step.of({"IFCSTAIR"})) {
    const std::string name = StepRecords::text(step.arg(id, 2));
    if (name.find("Main Stair") != std::string::npos) stair = id;
  }
  ASSERT_NE(stair, 0);
  const auto values = properties(stair);
  ASSERT_TRUE(values.contains("NumberOfRiser") && values.contains("NumberOfTreads") &&
              values.contains("RiserHeight"));
  EXPECT_EQ(number(values.at("NumberOfRiser")), 16);
  EXPECT_EQ(number(values.at("NumberOfTreads")), 15);
  EXPECT_NEAR(number(values.at("RiserHeight")), 3000.0 / 16, 1e-6);
  expectCheckersFindNothing(path);
}

}  // namespace
