// The openings of hosts from the elements that cut them (a void family, a
// shaft through two slabs) and from the opening loops of a wall's sketch:
// each an IfcOpeningElement voiding its host, never contained in a storey.

#include <gtest/gtest.h>

#include <set>

#include "src/exporters/host_exporter_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::HostExporterRun;

namespace {

// These go into the options as FileVersion, and the first also decides which entity name a wall is
// looked up by.
constexpr int kIfc2x3 = 3;
constexpr int kIfc4DesignTransfer = 10;

// A straight 0.3 m wall along x from 0 to 10, 3 m high, with members of its own.
std::string wall(const std::string& extra = "") {
  // The extra text must be whole JSON members, such as a sketch; they are added after the
  // geometry, with a comma only when there are some.
  return R"({"id": 1000, "class": "wall", "name": "Wall", "type": 101, "level": 30,
      "locationLine": {"start": [0, 0, 0], "end": [10, 0, 0]},
      "geometry": [{"kind": "extrusion", "loops": [[[0, -0.15], [10, -0.15], [10, 0.15], [0, 0.15], [0, -0.15]]],
                    "depth": 3}])" +
         (extra.empty() ? "" : ", " + extra) + "}";
}

// A void family of the depth (across the wall, from its outer face y = -0.15).
std::string niche(double depth) {
  // The profile stands upright on the outer face, 0.6 m along the wall and 0.8 m high, and is
  // pushed along +y into it. A depth of 0.1 ends at y = -0.05, inside the wall; 0.5 ends at y =
  // 0.35, past the inner face at 0.15.
  return R"({"id": 140, "name": "Niche", "category": "GENERIC_MODELS", "types": [{"id": 141, "name": "Niche",
      "geometry": [{"kind": "extrusion", "origin": [0, -0.15, 0], "xAxis": [1, 0, 0], "yAxis": [0, 0, 1],
                    "direction": [0, 1, 0], "loops": [[[0, 0], [0.6, 0], [0.6, 0.8], [0, 0.8], [0, 0]]],
                    "depth": )" +
         std::to_string(depth) + R"(, "void": true}]}]})";
}

struct Voids {
  VkArray<VkDAIObjectId> openings;
  // Pairs rather than bare openings, so a test can check which host each opening voids.
  std::set<std::pair<VkDAIObjectId, VkDAIObjectId>> voided;  // (host, opening)
  std::set<std::string> relationIds;
};

Voids voidsOf(const HostExporterRun& run) {
  Voids v;
  v.openings = run.instances("IfcOpeningElement");
  for (const VkDAIObjectId& relation : run.instances("IfcRelVoidsElement")) {
    v.voided.insert(
        {run.ref(relation, "RelatingBuildingElement"), run.ref(relation, "RelatedOpeningElement")});
    v.relationIds.insert(run.text(relation, "GlobalId"));
  }
  return v;
}

// Holds for any number of openings, none included, so each test asserts the expected count first.
void expectVoidsOnly(const HostExporterRun& run, const Voids& v) {
  for (const VkDAIObjectId& opening : v.openings)
    EXPECT_FALSE(run.isContainedInStorey(opening)) << "an opening belongs to its host, not to a storey";
  // Two relations sharing a GlobalId would leave fewer ids than pairs: two openings under one id
  // give 1 against 2.
  EXPECT_EQ(v.relationIds.size(), v.voided.size()) << "one GlobalId per relation";
}

TEST(CuttingOpenings, AVoidFamilyCutsARecessOrAnOpeningByItsDepth) {
  // The wall is 0.3 m thick, so 0.1 leaves material behind the cut and 0.5 goes right through; the
  // ObjectType has to tell the two apart.
  for (const auto& [depth, objectType] : {std::pair{0.1, "Recess"}, std::pair{0.5, "Opening"}}) {
    for (const int fileVersion : {kIfc2x3, kIfc4DesignTransfer}) {
      SCOPED_TRACE(std::string(objectType) + " in FileVersion " + std::to_string(fileVersion));
      // Type 141 exists only because niche(depth) is passed as the extra family. The origin puts
      // the cut at x 4 to 4.6 and z 1 to 1.8, well within the 10 by 3 m wall.
      HostExporterRun run(wall() + R"(, {"id": 1001, "class": "familyInstance", "type": 141, "level": 30,
                                         "origin": [4, 0, 1], "cuts": [1000]})",
                          fileVersion, niche(depth));
      run.run();
      const Voids v = voidsOf(run);
      // Must stop the test on failure, since openings[0] is read next.
      ASSERT_EQ(v.openings.size(), 1u);
      EXPECT_EQ(run.text(v.openings[0], "ObjectType"), objectType);
      EXPECT_FALSE(run.representation(v.openings[0], "Body").isNull());
      // The lookup leaves out subtypes, so the exact entity has to be named: IFC2X3 writes this
      // wall as the standard case.
      const VkArray<VkDAIObjectId> walls =
          run.instances(fileVersion == kIfc2x3 ? "IfcWallStandardCase" : "IfcWall");
      ASSERT_EQ(walls.size(), 1u);
      EXPECT_EQ(v.voided.count({walls[0], v.openings[0]}), 1u);
      expectVoidsOnly(run, v);
    }
  }
}

TEST(CuttingOpenings, AShaftVoidsBothSlabsItCuts) {
  // z is the underside: -0.25 gives a slab from -0.25 to 0, and 2.75 one from 2.75 to 3. Each
  // already has the 1 by 1 m hole of the shaft as its second loop.
  const auto slab = [](int id, double z) {
    return R"({"id": )" + std::to_string(id) + R"(, "class": "floor", "type": 106, "level": 30,
        "geometry": [{"kind": "extrusion", "origin": [0, 0, )" +
           std::to_string(z) + R"(], "loops": [[[0, 0], [8, 0], [8, 6], [0, 6], [0, 0]],
                                       [[2, 2], [3, 2], [3, 3], [2, 3], [2, 2]]], "depth": 0.25}]})";
  };
  // The shaft runs from -0.25 up 3.25 to 3, from the underside of the lower slab to the top of the
  // upper one. It names only slab 1001 as host, yet cuts both.
  HostExporterRun run(slab(1000, -0.25) + ", " + slab(1001, 2.75) + R"(,
      {"id": 1002, "class": "opening", "host": 1001, "level": 30, "cuts": [1000, 1001], "geometry": [
        {"kind": "extrusion", "origin": [0, 0, -0.25], "loops": [[[2, 2], [3, 2], [3, 3], [2, 3], [2, 2]]], "depth": 3.25}]})",
                      kIfc4DesignTransfer);
  run.run();
  const Voids v = voidsOf(run);
  // One shaft gives an opening per slab it cuts, and the inner loops of the slabs add none of
  // their own.
  ASSERT_EQ(v.openings.size(), 2u);
  std::set<VkDAIObjectId> hosts;
  for (const auto& [host, opening] : v.voided) hosts.insert(host);
  const VkArray<VkDAIObjectId> slabs = run.instances("IfcSlab");
  // Comparing whole sets shows that no slab is left uncut and that nothing but a slab is voided.
  EXPECT_EQ(hosts, (std::set<VkDAIObjectId>(slabs.begin(), slabs.end())));
  for (const VkDAIObjectId& opening : v.openings) EXPECT_EQ(run.text(opening, "ObjectType"), "Opening");
  expectVoidsOnly(run, v);
}

TEST(SketchOpenings, TheOpeningLoopsOfAWallsSketchVoidIt) {
  // The sketch plane is upright, with its y axis along z. The first loop is the 10 by 3 m outline;
  // the other two are holes at x 2 to 3 and 6 to 7, both from z 1 to 2.
  const std::string sketch = R"("sketch": {"origin": [0, 0, 0], "xAxis": [1, 0, 0], "yAxis": [0, 0, 1],
      "loops": [[[0, 0], [10, 0], [10, 3], [0, 3], [0, 0]], [[2, 1], [3, 1], [3, 2], [2, 2], [2, 1]],
                [[6, 1], [7, 1], [7, 2], [6, 2], [6, 1]]]})";
  HostExporterRun run(wall(sketch), kIfc2x3);
  run.run();
  const Voids v = voidsOf(run);
  ASSERT_EQ(v.openings.size(), 2u) << "one per loop that is no outline";
  std::set<std::string> names;
  for (const VkDAIObjectId& opening : v.openings) {
    EXPECT_EQ(run.text(opening, "ObjectType"), "Opening");
    // Compares only the last two characters, so the rest of the name is free to change.
    names.insert(run.text(opening, "Name").substr(run.text(opening, "Name").size() - 2));
  }
  // Numbering counts the opening loops from 1 and skips the outline.
  EXPECT_EQ(names, (std::set<std::string>{":1", ":2"}));
  expectVoidsOnly(run, v);
  // An unfinished sketch or one without an opening loop cuts nothing.
  for (
      const char* other :
      {R"("sketch": {"complete": false, "loops": [[[0, 0], [10, 0], [10, 3], [0, 3], [0, 0]],
                                [[2, 1], [3, 1], [3, 2], [2, 2], [2, 1]]], "xAxis": [1, 0, 0], "yAxis": [0, 0, 1]})",
       R"("sketch": {"loops": [[[0, 0], [10, 0], [10, 3], [0, 3], [0, 0]]], "xAxis": [1, 0, 0], "yAxis": [0, 0, 1]})"}) {
    // Each variant changes one condition: the first keeps an opening loop but is marked
    // incomplete, the second has the outline alone.
    HostExporterRun none(wall(other), kIfc2x3);
    none.run();
    EXPECT_EQ(none.count("IfcOpeningElement"), 0u) << other;
  }
}

}  // namespace
