// Ramps as the export writes them: one body, a container with the body ramp
// as its part (copied onto further storeys), or a container with flights
// and landings.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "exporters/ramp_exporter.h"
#include "src/exporters/stair_model.h"

using namespace WQ_IFCEXPORT;
using namespace WQ_IFCEXPORT::testing;

namespace {

constexpr int kIfc2x3 = 4;
constexpr int kIfc4 = 10;

std::string number(double value) {
  return std::to_string(value);
}

// A slab 1.2 m wide and 0.2 m thick rising by rise over length along +y.
std::string slope(double y, double z, double length, double rise) {
  return R"({"kind": "extrusion", "origin": [0, )" + number(y) + ", " + number(z) +
         R"(], "xAxis": [0, 1, 0], "yAxis": [0, 0, 1], "loops": [[[0, -0.2], [)" + number(length) + ", " +
         number(rise - 0.2) + "], [" + number(length) + ", " + number(rise) + R"(], [0, 0], [0, -0.2]]],
         "depth": 1.2})";
}
std::string flat(double y, double z) {
  return R"({"kind": "extrusion", "origin": [0, )" + number(y) + ", " + number(z - 0.2) +
         R"(], "loops": [[[0, 0], [1.2, 0], [1.2, 1.5], [0, 1.5], [0, 0]]], "depth": 0.2})";
}
// A cylinder-like prism of twelve sides: more faces than a flight has.
std::string manySided() {
  std::string loop = "[";
  for (int i = 0; i <= 12; ++i) {
    const double a = 2 * M_PI * (i % 12) / 12;
    loop += std::string(i ? ", " : "") + "[" + number(std::cos(a)) + ", " + number(std::sin(a)) + "]";
  }
  return R"({"kind": "extrusion", "origin": [5, 5, 0], "loops": [)" + loop + R"(]], "depth": 0.3})";
}

std::string ramp(int id, const std::string& geometry, const std::string& fields = "") {
  return R"({"id": )" + std::to_string(id) + R"(, "class": "ramp", "name": "R", "level": 3800, "type": 3861,
      "material": 3900, "geometry": [)" +
         geometry + "]" + fields + "}";
}

const std::string kRampType = R"({"id": 3860, "name": "Ramp", "kind": "system", "category": "RAMPS",
    "types": [{"id": 3861, "name": "Ramp 1200"}]})";

std::string rampModel(const std::string& elements) {
  std::string model = stairModel(elements);
  const std::string families = R"("families": [)";
  model.insert(model.find(families) + families.size(), kRampType + ", ");
  return model;
}

struct RouteCase {
  const char* what;
  std::string ramp;
  unsigned ramps;       // IfcRamp instances
  unsigned flights;     // IfcRampFlight instances
  unsigned landings;    // IfcSlab instances
  unsigned aggregated;  // parts aggregated under the ramp's own container
};

TEST(RampExport, TheRouteFollowsTheRampsSolidsStoreysAndRailings) {
  const std::string twoFlights =
      slope(0, 0, 3, 0.25) + ", " + flat(3, 0.25) + ", " + slope(4.5, 0.25, 3, 0.25);
  const RouteCase cases[] = {
      {"one sloped solid", ramp(3030, slope(0, 0, 3, 0.25)), 1, 0, 0, 0},
      {"one sloped solid with railings", ramp(3030, slope(0, 0, 3, 0.25), R"(, "railingsCreated": true)"), 2,
       0, 0, 1},
      {"two flights and a landing", ramp(3030, twoFlights), 1, 2, 1, 3},
      {"two sloped solids at one height", ramp(3030, slope(0, 0, 3, 0.25) + ", " + slope(0, 0, 2, 0.5)), 1, 0,
       0, 0},
      {"landings only", ramp(3030, flat(0, 0.25) + ", " + flat(3, 0.5)), 1, 0, 2, 2},
      {"a solid of many faces", ramp(3030, twoFlights + ", " + manySided()), 1, 0, 0, 0},
  };
  for (const RouteCase& c : cases) {
    StairRun run(WholeModel{rampModel(c.ramp)}, kIfc4);
    run.run();
    EXPECT_EQ(run.count("IfcRamp"), c.ramps) << c.what;
    EXPECT_EQ(run.count("IfcRampFlight"), c.flights) << c.what;
    EXPECT_EQ(run.count("IfcSlab"), c.landings) << c.what;
    const VkDAIObjectId own = run.registeredInstanceOf(3030);
    ASSERT_FALSE(own.isNull()) << c.what;
    EXPECT_EQ(run.storeyOf(own), "Level 0") << c.what;
    EXPECT_EQ(run.partsOf(own).size(), c.aggregated) << c.what;
    for (const VkDAIObjectId& part : run.partsOf(own)) {
      EXPECT_FALSE(run.representation(part, "Body").isNull()) << c.what;
      EXPECT_EQ(run.storeyOf(part), "") << c.what;
    }
  }
}

TEST(RampExport, FlightsAndLandingsAreNumberedUpwardsWithDistinctGlobalIds) {
  StairRun run(WholeModel{rampModel(ramp(
                   3030, slope(4.5, 0.25, 3, 0.25) + ", " + flat(3, 0.25) + ", " + slope(0, 0, 3, 0.25)))},
               kIfc4);
  run.run();
  const VkDAIObjectId container = run.only("IfcRamp");
  std::vector<std::string> names;
  std::set<std::string> ids{run.text(container, "GlobalId")};
  for (const VkDAIObjectId& part : run.partsOf(container)) {
    names.push_back(run.entityName(part) + " " + run.text(part, "Name") + " " +
                    std::to_string(std::lround(run.absoluteZ(part))));
    ids.insert(run.text(part, "GlobalId"));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"IfcRampFlight Ramp:R:3030 1 0", "IfcRampFlight Ramp:R:3030 2 0",
                                             "IfcSlab Ramp:R:3030 1 0"}));
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_EQ(run.kind(run.partsOf(container)[2], "PredefinedType"), "LANDING");
}

// A landing's GlobalId is made from the ramp and the landing's number, and
// stays the same however many flights the ramp has: flights past the
// 196th, whose indices would run into the landings', are named after the
// ramp instead.
TEST(RampExport, ALandingKeepsItsGlobalIdHoweverManyFlightsTheRampHas) {
  std::map<int, std::string> landingIds;
  for (const int flights : {2, 199}) {
    std::string parts;
    for (int i = 0; i < flights; ++i) parts += slope(0.01 * i, 0.001 * i, 3, 0.25) + ", ";
    parts += flat(3, 0.25);
    StairRun run(WholeModel{rampModel(ramp(3030, parts))}, kIfc4);
    run.run();
    ASSERT_EQ(run.count("IfcRampFlight"), static_cast<unsigned>(flights));
    landingIds[flights] = run.text(run.only("IfcSlab"), "GlobalId");
  }
  EXPECT_EQ(landingIds[2], landingIds[199]);
}

// Two ramps of one type share the type objects of their flights and
// landings, whose GlobalIds are made from the type and the part's number.
TEST(RampExport, RampsOfOneTypeShareTheirPartTypes) {
  const std::string parts = slope(0, 0, 3, 0.25) + ", " + flat(3, 0.25) + ", " + slope(4.5, 0.25, 3, 0.25);
  StairRun run(WholeModel{rampModel(ramp(3030, parts) + ", " + ramp(3031, parts))}, kIfc4);
  run.run();
  ASSERT_EQ(run.count("IfcRampFlight"), 4u);
  std::set<std::string> typeIds;
  std::map<std::string, std::set<VkDAIObjectId>> typesByName;
  for (const char* entity : {"IfcRampFlight", "IfcSlab"}) {
    for (const VkDAIObjectId& part : run.instances(entity)) {
      const VkArray<VkDAIObjectId> types = run.typesOf(part);
      ASSERT_EQ(types.size(), 1u);
      typesByName[std::string(entity) + run.text(part, "Name")].insert(types[0]);
      typeIds.insert(run.text(types[0], "GlobalId"));
    }
  }
  for (const auto& [name, types] : typesByName) EXPECT_EQ(types.size(), 1u) << name;
  EXPECT_EQ(typeIds.size(), 3u);
}

TEST(RampExport, ARampOverThreeStoreysIsAContainerPerStoreyWithItsBodyRamp) {
  StairRun run(
      WholeModel{rampModel(ramp(3030, slope(0, 0, 10, 3.0), R"(, "parameters": {"STAIRS_BASE_LEVEL": 3800,
      "STAIRS_TOP_LEVEL": 3801, "STAIRS_MULTISTORY_TOP_LEVEL": 3803})"))},
      kIfc4);
  run.run();
  std::map<std::string, VkDAIObjectId> containers;
  for (const VkDAIObjectId& r : run.instances("IfcRamp"))
    if (run.representation(r, "Body").isNull()) containers[run.text(r, "Name")] = r;
  ASSERT_EQ(containers.size(), 3u);
  int storey = 0;
  for (const char* name : {"Ramp:R:3030", "Ramp:R:3030 : 2", "Ramp:R:3030 : 3"}) {
    const VkDAIObjectId container = containers.at(name);
    EXPECT_EQ(run.storeyOf(container), "Level " + std::to_string(storey)) << name;
    // The body build puts the ramp's placement at its underside, 0.2 m down.
    EXPECT_NEAR(run.absoluteZ(container), 3000.0 * storey - 200.0, 1e-6) << name;
    ASSERT_EQ(run.partsOf(container).size(), 1u) << name;
    EXPECT_FALSE(run.representation(run.partsOf(container)[0], "Body").isNull()) << name;
    ++storey;
  }
  EXPECT_EQ(run.registeredInstanceOf(3030), containers.at("Ramp:R:3030"));
}

// A ramp without top level is 3 database units high, as its levels are
// measured: up to Level 1 (9.84 ft) it stands three times.
TEST(RampExport, TheDefaultHeightIsInTheUnitsOfTheLevels) {
  StairRun run(
      WholeModel{rampModel(ramp(3030, slope(0, 0, 3, 0.9), R"(, "parameters": {"STAIRS_BASE_LEVEL": 3800,
      "STAIRS_MULTISTORY_TOP_LEVEL": 3801})"))},
      kIfc4);
  run.run();
  std::set<long> heights;
  for (const VkDAIObjectId& r : run.instances("IfcRamp"))
    if (run.representation(r, "Body").isNull()) heights.insert(std::lround(run.absoluteZ(r) * 10));
  // Tenths of millimetres: 0.9144 m apart from the underside at -0.2 m.
  EXPECT_EQ(heights, (std::set<long>{-2000, 7144, 16288}));
}

TEST(RampExport, ExcludedRampsAreNotWritten) {
  StairRun run(WholeModel{rampModel(ramp(3030, slope(0, 0, 3, 0.25)))}, kIfc2x3);
  run.options().m_ExcludeList = {L"IfcRamp"};
  run.run();
  EXPECT_EQ(run.count("IfcRamp"), 0u);
}

TEST(RampExport, ShapeTextsIgnoreCaseSpacesAndUnderscores) {
  const std::pair<const char*, const char*> cases[] = {{"straight run", "STRAIGHT_RUN_RAMP"},
                                                       {"Straight_Run", "STRAIGHT_RUN_RAMP"},
                                                       {"TWO_QUARTER_TURN_RAMP", "TWO_QUARTER_TURN_RAMP"},
                                                       {"spiral", "SPIRAL_RAMP"},
                                                       {"User Defined", "USERDEFINED"},
                                                       {"", "NOTDEFINED"},
                                                       {"helix", "NOTDEFINED"}};
  for (const auto& [shape, type] : cases)
    EXPECT_EQ(std::string(rampTypeFromShape(shape).c_str()), type) << shape;
}

}  // namespace
