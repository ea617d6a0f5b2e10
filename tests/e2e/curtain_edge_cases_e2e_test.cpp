// Curtain hosts at their edges, each exported in IFC2X3 and IFC4 to a file
// that passes the independent checkers: a curtain system without a grid
// writes nothing, members mapped explicitly keep their class, sloped glazing
// is an IfcRoof typed as a roof, a member that fails says so while the
// others are written, and a host whose members lack geometry carries a body
// built from those that have it.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "e2e/e2e_folder.h"
#include "e2e/ifc_checkers.h"
#include "e2e/orphan_instances.h"
#include "support/run_process.h"

namespace {

const char* const kHead = R"({"version": 1, "units": {"length": "m"},
  "materials": [{"id": 1, "name": "Glass", "color": [150, 200, 230]}, {"id": 2, "name": "Aluminium"}],
  "levels": [{"id": 30, "name": "Ground", "elevation": 0}],
  "families": [
    {"id": 100, "name": "Basic Wall", "kind": "system", "category": "WALLS", "types": [
      {"id": 101, "name": "Wall 200", "layers": [{"function": "structure", "width": 0.2, "material": 2}]}]},
    {"id": 103, "name": "Curtain Wall", "kind": "system", "category": "WALLS", "types": [{"id": 104, "name": "Storefront"}]},
    {"id": 105, "name": "Sloped Glazing", "kind": "system", "category": "ROOFS", "types": [{"id": 106, "name": "Glazed Roof"}]},
    {"id": 107, "name": "Curtain System", "kind": "system", "category": "CURTAIN_SYSTEMS", "types": [{"id": 108, "name": "System"}]},
    {"id": 120, "name": "System Panel", "category": "CURTAIN_PANELS", "types": [{"id": 121, "name": "Glazed", "material": 1,
      "geometry": [{"kind": "extrusion", "origin": [0, -0.01, 0], "loops": [[[0, 0], [1, 0], [1, 0.02], [0, 0.02], [0, 0]]], "depth": 1}]},
      {"id": 122, "name": "Empty"}]},
    {"id": 130, "name": "Mullion", "category": "CURTAIN_WALL_MULLIONS", "types": [{"id": 131, "name": "50 x 100", "material": 2,
      "geometry": [{"kind": "extrusion", "origin": [-0.025, -0.05, 0], "loops": [[[0, 0], [0.05, 0], [0.05, 0.1], [0, 0.1], [0, 0]]], "depth": 2}]}]}
  ],
  "elements": [)";

std::string member(int id, int type, int host, double x, const std::string& extra = "") {
  return R"({"id": )" + std::to_string(id) + R"(, "class": "familyInstance", "type": )" +
         std::to_string(type) + R"(, "level": 30, "host": )" + std::to_string(host) + R"(, "origin": [)" +
         std::to_string(x) + R"(, 0, 0])" + (extra.empty() ? "" : ", " + extra) + "}";
}

std::string curtainWall(const std::string& grid) {
  return R"({"id": 1000, "class": "wall", "kind": "curtain", "type": 104, "level": 30,
             "locationLine": {"start": [0, 0, 0], "end": [2, 0, 0]}, "curtainGrid": )" +
         grid + "}";
}

struct EdgeCase {
  const char* name;
  std::string elements;
  // Instances of each entity in the file.
  std::vector<std::pair<const char*, unsigned>> counts;
  const char* printed;  // nullptr: no member error is printed
};

unsigned countOf(const std::string& file, const std::string& entity) {
  const std::regex line("#[0-9]+\\s*=\\s*" + entity + "\\(");
  return static_cast<unsigned>(
      std::distance(std::sregex_iterator(file.begin(), file.end(), line), std::sregex_iterator()));
}

// A test per FileVersion, so that CTest runs the FileVersions side by side.
class CurtainEdgeCasesE2e : public ::testing::TestWithParam<const char*> {};

TEST_P(CurtainEdgeCasesE2e, EachGivesAValidFile) {
  const std::string fileVersion = GetParam();
  const std::string panels = member(1001, 121, 1000, 0) + ", " + member(1002, 121, 1000, 1);
  const EdgeCase cases[] = {
      {"a curtain system without a grid",
       R"({"id": 1000, "class": "curtainSystem", "type": 108, "level": 30})",
       {{"IFCCURTAINWALL", 0}, {"IFCPLATE", 0}},
       nullptr},
      {"members mapped explicitly",
       curtainWall(R"({"panels": [1001, 1002], "mullions": [1003]})") + ", " + member(1001, 121, 1000, 0) +
           ", " +
           member(1002, 121, 1000, 1,
                  R"("parameters": {"IFC_EXPORT_ELEMENT_AS": "IfcBuildingElementProxy"})") +
           ", " + member(1003, 131, 1000, 1),
       {{"IFCCURTAINWALL", 1}, {"IFCPLATE", 1}, {"IFCBUILDINGELEMENTPROXY", 1}, {"IFCMEMBER", 1}},
       nullptr},
      {"sloped glazing",
       R"({"id": 1000, "class": "roof", "type": 106, "level": 30, "curtainGrid": {"panels": [1001, 1002]}}, )" +
           panels,
       {{"IFCROOF", 1}, {"IFCPLATE", 2}, {"IFCCURTAINWALLTYPE", 0}},
       nullptr},
      {"a member that fails",
       // The third panel shows a geometry of its own, but its type is a wall type, no family symbol.
       curtainWall(R"({"panels": [1001, 1002, 1003]})") + ", " + panels + ", " +
           member(
               1003, 101, 1000, 2,
               R"("geometry": [{"kind": "extrusion", "loops": [[[0, 0], [1, 0], [1, 0.02], [0, 0.02], [0, 0]]], "depth": 1}])"),
       {{"IFCCURTAINWALL", 1}, {"IFCPLATE", 2}},
       "WQ_IfcExport Error exporting element ID 1003: "},
      {"a member without geometry",
       curtainWall(R"({"panels": [1001, 1002]})") + ", " + member(1001, 121, 1000, 0) + ", " +
           member(1002, 122, 1000, 1),
       {{"IFCCURTAINWALL", 1}, {"IFCPLATE", 0}, {"IFCFACETEDBREP", 1}},
       nullptr},
  };
  const E2eFolder folder;
  int number = 0;
  for (const EdgeCase& c : cases) {
    const std::string model = folder / ("case-" + std::to_string(++number) + ".json");
    std::ofstream(model) << kHead << c.elements << "]}";
    const std::string what = std::string(c.name) + ", FileVersion " + fileVersion;
    const std::string target = folder / ("case-" + std::to_string(number) + "-" + fileVersion);
    const ProcessResult r =
        runProgram("vkhost", {"export", model, "--option", "FileVersion=" + fileVersion, "--output", target});
    ASSERT_EQ(r.exitCode, 0) << what << "\n" << r.out << r.err;
    const std::string file = readFile(target + ".ifc");
    for (const auto& [entity, count] : c.counts)
      EXPECT_EQ(countOf(file, entity), count) << what << " " << entity;
    if (c.printed) {
      EXPECT_NE(r.out.find(c.printed), std::string::npos) << what << "\n" << r.out;
    }
    // A roof is typed as a roof where the schema has roof types.
    if (std::string(c.name) == "sloped glazing") {
      EXPECT_EQ(countOf(file, "IFCROOFTYPE"), fileVersion == "4" ? 0u : 1u) << what;
    }
    // A member that fails leaves none of what it had made.
    expectNoOrphans(target + ".ifc", what);
    expectCheckersFindNothing(target + ".ifc");
    expectGeometryFindsNothing(target + ".ifc");
  }
}

INSTANTIATE_TEST_SUITE_P(FileVersions, CurtainEdgeCasesE2e, ::testing::Values("4", "10"));

}  // namespace
