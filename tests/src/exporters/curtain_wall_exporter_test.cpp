#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "src/exporters/host_exporter_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::HostExporterRun;
using WQ_IFCEXPORT::testing::WholeModel;

namespace {

constexpr double kMm = 1000.0;

// A curtain wall on the upper of two storeys (3 m up) along x from (0, 0)
// to (4, 0): one panel 1.5 m high and one mullion 3 m high, both types drawn
// from z = 0 in their own coordinates and placed at the wall's foot.
WholeModel upperStoreyCurtainWall() {
  return WholeModel{WQ_IFCEXPORT::testing::modelText(R"(,
    "materials": [{"id": 1, "name": "Glass"}],
    "levels": [{"id": 30, "name": "Ground", "elevation": 0.0}, {"id": 31, "name": "Upper", "elevation": 3.0}],
    "families": [
      {"id": 103, "name": "Curtain Wall", "kind": "system", "category": "WALLS", "types": [{"id": 104, "name": "Storefront"}]},
      {"id": 120, "name": "System Panel", "category": "CURTAIN_PANELS", "types": [{"id": 121, "name": "Glazed",
        "material": 1, "geometry": [{"kind": "extrusion", "origin": [0, -0.0125, 0],
        "loops": [[[0, 0], [4, 0], [4, 0.025], [0, 0.025], [0, 0]]], "depth": 1.5}]}]},
      {"id": 130, "name": "Mullion", "category": "CURTAIN_WALL_MULLIONS", "types": [{"id": 131, "name": "Vertical",
        "material": 1, "geometry": [{"kind": "extrusion", "origin": [-0.025, -0.075, 0],
        "loops": [[[0, 0], [0.05, 0], [0.05, 0.15], [0, 0.15], [0, 0]]], "depth": 3.0}]}]}],
    "elements": [
      {"id": 1000, "class": "wall", "name": "Curtain", "type": 104, "level": 31,
       "locationLine": {"start": [0, 0, 3], "end": [4, 0, 3]},
       "curtainGrid": {"panels": [1001], "mullions": [1002]}},
      {"id": 1001, "class": "familyInstance", "name": "Panel", "type": 121, "level": 31, "host": 1000,
       "origin": [0, 0, 3]},
      {"id": 1002, "class": "familyInstance", "name": "Mullion", "type": 131, "level": 31, "host": 1000,
       "origin": [0, 0, 3]}])")};
}

// The z of the placement's origin in world coordinates, for placements
// turned about the vertical only.
double worldZ(const HostExporterRun& run, VkDAIObjectId placement) {
  double z = 0.0;
  for (; !placement.isNull(); placement = run.ref(placement, "PlacementRelTo"))
    z += run.coordinates(run.ref(run.ref(placement, "RelativePlacement"), "Location"))[2];
  return z;
}

// The members of a curtain wall on an upper storey stand on that storey:
// their placements reach its elevation and their types' shapes keep the
// types' own coordinates, whatever placement the curtain wall has.
TEST(CurtainWallMembers, StandOnTheCurtainWallsStoreyInEverySchema) {
  for (int fileVersion : {3, 9, 10, 11}) {
    HostExporterRun run(upperStoreyCurtainWall(), fileVersion);
    run.run();
    for (const char* entity : {"IfcPlate", "IfcMember"}) {
      const VkDAIObjectId member = run.only(entity);
      ASSERT_FALSE(member.isNull()) << entity << " in FileVersion " << fileVersion;
      EXPECT_NEAR(worldZ(run, run.ref(member, "ObjectPlacement")), 3.0 * kMm, 1e-6)
          << entity << " in FileVersion " << fileVersion;
      const VkArray<VkDAIObjectId> types = run.typesOf(member);
      ASSERT_EQ(types.size(), 1u) << entity;
      const VkArray<VkDAIObjectId> maps = run.refs(types[0], "RepresentationMaps");
      ASSERT_FALSE(maps.isEmpty()) << entity;
      for (const VkDAIObjectId& item : run.refs(run.ref(maps[0], "MappedRepresentation"), "Items")) {
        if (run.entityName(item) != "IfcExtrudedAreaSolid") continue;
        EXPECT_NEAR(run.coordinates(run.ref(run.ref(item, "Position"), "Location"))[2], 0.0, 1e-6)
            << entity << " in FileVersion " << fileVersion << ": the type's shape starts at its own z = 0";
      }
    }
  }
}

}  // namespace
