/*
 * Builds small JSON models of walls, exports each through HostExporterRun in one or more schema
 * versions and reads the written IFC instances back: wall entity, axis and body, placement, type,
 * materials and openings. Models are composed from text helpers, with straightWall as the base and
 * wallWith adding members to it, and are given in metres, while the results are compared in
 * millimetres. A test sets its options after constructing the run and before run(), and looks at
 * instances only afterwards. The last tests, and the end of the one on centre lines, skip the
 * export and call the geometry functions directly on curves and extents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "exporters/wall_geometry.h"
#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "hv/vk_hv_spatial.h"
#include "src/exporters/host_exporter_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::HostExporterRun;

namespace {

// Values of the exporter's FileVersion. The tests pick the expected entity by them: a straight
// layered wall is an IfcWallStandardCase for the first and an IfcWall for the other three.
constexpr int kIfc2x3 = 3;
constexpr int kIfc4ReferenceView = 9;
constexpr int kIfc4DesignTransfer = 10;
constexpr int kIfc4x3 = 11;
// The model is in metres, the export in millimetres.
constexpr double kMm = 1000.0;

// A straight wall of the 0.3 m type from start to end, 3 m high, its solid
// the plan rectangle extruded upwards.
std::string straightWall(int id, double x0, double y0, double x1, double y1, double height = 3.0) {
  // Start and end must differ, since the normal below is divided by this length.
  const double dx = x1 - x0, dy = y1 - y0, length = std::hypot(dx, dy);
  // The normal to the left of the wall's direction, as long as half the 0.3 m thickness. For a
  // wall from (0, 0) to (10, 0) it is (0, 0.15), and the loop runs (0, -0.15), (10, -0.15), (10,
  // 0.15), (0, 0.15) and back to its first point, counter-clockwise. It stays so whichever way the
  // wall points, as the normal turns with it.
  const double nx = -dy / length * 0.15, ny = dx / length * 0.15;
  // snprintf cuts off what does not fit, which would leave broken JSON, so a longer template needs
  // a larger buffer.
  char text[1024];
  std::snprintf(text, sizeof text,
                R"({"id": %d, "class": "wall", "name": "Wall %d", "type": 101, "level": 30,
      "locationLine": {"start": [%g, %g, 0], "end": [%g, %g, 0]},
      "geometry": [{"kind": "extrusion", "loops": [[[%g, %g], [%g, %g], [%g, %g], [%g, %g], [%g, %g]]],
                    "depth": %g}]})",
                id, id, x0, y0, x1, y1, x0 - nx, y0 - ny, x1 - nx, y1 - ny, x1 + nx, y1 + ny, x0 + nx,
                y0 + ny, x0 - nx, y0 - ny, height);
  return text;
}

// Compares coordinate by coordinate within 1e-6. The ASSERT on the size protects the indexing but
// leaves this helper only: the calling test goes on after a mismatch.
void expectNear(const VkArray<double>& actual, std::initializer_list<double> expected, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  unsigned i = 0;
  // The message is built after the index has moved on, hence i - 1 for the coordinate that failed.
  for (double value : expected) EXPECT_NEAR(actual[i++], value, 1e-6) << what << " [" << i - 1 << "]";
}

// --- The wall product by schema -------------------------------------------

struct SchemaCase {
  // What one schema version is expected to make of the same straight wall.
  int fileVersion;
  const char* entity;
  // False for the reference view, whose walls are written with a body but without an axis.
  bool hasAxis;
  const char* predefinedType;  // nullptr: the attribute is not written
  // The type's kind: IFC4 deprecates STANDARD and has no kind in its place.
  const char* typeKind;
};

// Runs its test once for each SchemaCase instantiated below.
class StraightWall : public ::testing::TestWithParam<SchemaCase> {};

// One wall of 10 m along x is checked from its entity down to its type, so that a difference
// between schemas shows up in the row's fields and nowhere else.
TEST_P(StraightWall, BecomesTheEntityOfItsSchemaWithAxisBodyPlacementAndContainment) {
  const SchemaCase& c = GetParam();
  HostExporterRun run(straightWall(1000, 0, 0, 10, 0), c.fileVersion);
  run.run();
  const VkDAIObjectId wall = run.only(c.entity);
  ASSERT_FALSE(wall.isNull()) << c.entity << " in FileVersion " << c.fileVersion;
  // Counts both entity names together: the wall must not be written a second time under the other
  // one.
  EXPECT_EQ(run.count("IfcWallStandardCase") + run.count("IfcWall"), 1u);
  if (c.predefinedType) {
    EXPECT_EQ(run.text(wall, "PredefinedType"), c.predefinedType);
  } else {
    EXPECT_FALSE(run.isSet(wall, "PredefinedType"));
  }

  const VkDAIObjectId axis = run.representation(wall, "Axis");
  // Checks both directions, an axis where the schema has one and none where it has not.
  EXPECT_EQ(!axis.isNull(), c.hasAxis);
  if (!axis.isNull()) {
    // The axis lies in the wall's own plan coordinates, so it starts at (0, 0) and its end gives
    // the wall's length along X, here 10000 mm.
    EXPECT_EQ(run.text(axis, "RepresentationType"), "Curve2D");
    const VkArray<VkDAIObjectId> items = run.refs(axis, "Items");
    ASSERT_EQ(items.size(), 1u);
    const VkArray<VkDAIObjectId> points = run.refs(items[0], "Points");
    ASSERT_EQ(points.size(), 2u);
    expectNear(run.coordinates(points[0]), {0.0, 0.0}, "axis start");
    expectNear(run.coordinates(points[1]), {10.0 * kMm, 0.0}, "axis end");
  }
  const VkDAIObjectId body = run.representation(wall, "Body");
  ASSERT_FALSE(body.isNull());

  // Placed at the start of the wall, X along it, in the storey.
  expectNear(run.placementOrigin(wall), {0.0, 0.0, 0.0}, "origin");
  expectNear(run.placementXAxis(wall), {1.0, 0.0, 0.0}, "x axis");
  EXPECT_TRUE(run.isContainedInStorey(wall));

  // The type is checked for the reference view as well, where the axis is left out.
  const VkArray<VkDAIObjectId> types = run.typesOf(wall);
  ASSERT_EQ(types.size(), 1u);
  EXPECT_EQ(run.entityName(types[0]), "IfcWallType");
  EXPECT_EQ(run.text(types[0], "PredefinedType"), c.typeKind);
}

INSTANTIATE_TEST_SUITE_P(
    Schemas, StraightWall,
    ::testing::Values(SchemaCase{kIfc2x3, "IfcWallStandardCase", true, nullptr, "STANDARD"},
                      SchemaCase{kIfc4DesignTransfer, "IfcWall", true, nullptr, "NOTDEFINED"},
                      SchemaCase{kIfc4x3, "IfcWall", true, nullptr, "NOTDEFINED"},
                      SchemaCase{kIfc4ReferenceView, "IfcWall", false, nullptr, "NOTDEFINED"}));

// The height of 2.5 m differs from the helper's default of 3 m, so a depth of 2500 mm can only
// come from this wall.
TEST(WallLayerBody, IsTheLayerFootprintExtrudedToTheWallsHeight) {
  HostExporterRun run(straightWall(1000, 0, 0, 10, 0, 2.5), kIfc2x3);
  run.run();
  const VkDAIObjectId body = run.representation(run.only("IfcWallStandardCase"), "Body");
  ASSERT_FALSE(body.isNull());
  EXPECT_EQ(run.text(body, "RepresentationType"), "SweptSolid");
  const VkArray<VkDAIObjectId> items = run.refs(body, "Items");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(run.entityName(items[0]), "IfcExtrudedAreaSolid");
  EXPECT_NEAR(run.real(items[0], "Depth"), 2.5 * kMm, 1e-9);
}

// A wall from (2, 1) to (2, 6) tells the origin from the axis: the origin is its start at (2000,
// 1000), and the local X axis turns to +y.
TEST(WallPlacement, FollowsTheDirectionOfTheLocationLine) {
  HostExporterRun run(straightWall(1000, 2, 1, 2, 6), kIfc2x3);
  run.run();
  const VkDAIObjectId wall = run.only("IfcWallStandardCase");
  ASSERT_FALSE(wall.isNull());
  expectNear(run.placementOrigin(wall), {2.0 * kMm, 1.0 * kMm, 0.0}, "origin");
  expectNear(run.placementXAxis(wall), {0.0, 1.0, 0.0}, "x axis");
}

// The two walls differ in length and direction but share type 101, so the type must not depend on
// the shape of the wall that is exported first.
TEST(WallType, IsSharedByTheWallsOfOneType) {
  HostExporterRun run(straightWall(1000, 0, 0, 10, 0) + "," + straightWall(1001, 10, 0, 10, 8),
                      kIfc4DesignTransfer);
  run.run();
  ASSERT_EQ(run.count("IfcWall"), 2u);
  ASSERT_EQ(run.count("IfcWallType"), 1u);
  // One relation lists both walls; a relation for each wall would fail here.
  const VkDAIObjectId relation = run.only("IfcRelDefinesByType");
  ASSERT_FALSE(relation.isNull());
  EXPECT_EQ(run.refs(relation, "RelatedObjects").size(), 2u);
}

TEST(WallExport, WritesNothingForAnExcludedWallOrAFlatOne) {
  {
    HostExporterRun run(straightWall(1000, 0, 0, 10, 0), kIfc4DesignTransfer);
    // Naming the occurrence also suppresses its type, which the count of IfcWallType below covers.
    run.options().m_ExcludeList = {L"IfcWall"};
    run.run();
    EXPECT_EQ(run.count("IfcWall") + run.count("IfcWallType"), 0u);
  }
  {
    // This wall has a type, a level and a location line but no geometry, so there is no body to
    // write and the wall is dropped.
    HostExporterRun run(R"({"id": 1000, "class": "wall", "name": "Flat", "type": 101, "level": 30,
        "locationLine": {"start": [0, 0, 0], "end": [10, 0, 0]}})",
                        kIfc4DesignTransfer);
    run.run();
    EXPECT_EQ(run.count("IfcWall"), 0u) << "a wall without solid";
  }
}

// The location line is a half circle of radius 2 m about the origin, and the solid lies between
// radii 1.85 and 2.15, which is the 0.3 m thickness centred on it.
TEST(WallExport, AnArcWallGetsAnAxisOfItsLengthAndTheGeneralBodyAsAnIfcWall) {
  HostExporterRun run(R"({"id": 1000, "class": "wall", "name": "Arc", "type": 101, "level": 30,
      "locationLine": {"start": [2, 0, 0], "through": [0, 2, 0], "end": [-2, 0, 0]},
      "geometry": [{"kind": "extrusion", "loops": [[[2.15, 0], {"arcThrough": [0, 2.15], "to": [-2.15, 0]},
                    [-1.85, 0], {"arcThrough": [0, 1.85], "to": [1.85, 0]}, [2.15, 0]]], "depth": 3.0}]})",
                      kIfc2x3);
  run.run();
  EXPECT_EQ(run.count("IfcWallStandardCase"), 0u) << "curved faces fail the prism test";
  const VkDAIObjectId wall = run.only("IfcWall");
  ASSERT_FALSE(wall.isNull());
  EXPECT_FALSE(run.representation(wall, "Body").isNull());
  const VkDAIObjectId axis = run.representation(wall, "Axis");
  ASSERT_FALSE(axis.isNull());
  // The axis is unrolled: a half circle of radius 2 m is 2 * pi m long, so its end lies at about
  // (6283.19, 0) mm, on a line of two points and not on an arc.
  const VkArray<VkDAIObjectId> points = run.refs(run.refs(axis, "Items")[0], "Points");
  ASSERT_EQ(points.size(), 2u);
  expectNear(run.coordinates(points[1]), {2.0 * M_PI * kMm, 0.0}, "a straight polyline of the arc's length");
}

// An opening element hosted by a wall, as deep as the wall or shallower.
TEST(WallOpenings, AHostedOpeningVoidsItsLayerBodyWallAsOpeningOrRecess) {
  // The opening's extent across the wall, whose faces are at y = -0.15 and 0.15. From -0.2 to 0.2
  // it passes both faces and is an opening. From -0.15 to 0.05 it begins on one face and ends 0.1
  // m short of the other, which makes it a recess.
  struct Case {
    double y0, y1;
    const char* objectType;
  } const cases[] = {{-0.2, 0.2, "Opening"}, {-0.15, 0.05, "Recess"}};
  for (const Case& c : cases) {
    // A box from x = 4 to 5 and from z = 1 to 2, well inside the wall, so that the depth alone
    // decides between the two kinds. The leading comma attaches it to the wall's JSON.
    char opening[512];
    std::snprintf(opening, sizeof opening, R"(, {"id": 1100, "class": "opening", "name": "Hole", "host": 1000,
        "level": 30, "geometry": [{"kind": "extrusion", "origin": [0, 0, 1],
        "loops": [[[4, %g], [5, %g], [5, %g], [4, %g], [4, %g]]], "depth": 1.0}]})",
                  c.y0, c.y0, c.y1, c.y1, c.y0);
    HostExporterRun run(straightWall(1000, 0, 0, 10, 0) + opening, kIfc2x3);
    run.run();
    const VkDAIObjectId wall = run.only("IfcWallStandardCase");
    ASSERT_FALSE(wall.isNull());
    const VkDAIObjectId hole = run.only("IfcOpeningElement");
    ASSERT_FALSE(hole.isNull()) << c.objectType;
    EXPECT_EQ(run.text(hole, "ObjectType"), c.objectType);
    EXPECT_FALSE(run.representation(hole, "Body").isNull());
    // The opening is placed relative to its wall and not to the storey, so it moves with the wall.
    EXPECT_EQ(run.ref(run.ref(hole, "ObjectPlacement"), "PlacementRelTo"), run.ref(wall, "ObjectPlacement"));
    const VkDAIObjectId voids = run.only("IfcRelVoidsElement");
    ASSERT_FALSE(voids.isNull());
    // The relation has to point from the wall to the opening; with the two exchanged the count of
    // relations would still be right.
    EXPECT_EQ(run.ref(voids, "RelatingBuildingElement"), wall);
    EXPECT_EQ(run.ref(voids, "RelatedOpeningElement"), hole);
  }
}

// One model gives one wall whatever the schema: the layer extrusion, cut by
// its hosted opening, also where the schema's view writes no Axis.
TEST(WallLayerBody, IsTheSameWallWithItsOpeningInEverySchema) {
  // The box reaches from y = -0.2 to 0.2 and so passes through the full thickness of the wall.
  const std::string opening = R"(, {"id": 1100, "class": "opening", "name": "Hole", "host": 1000,
      "level": 30, "geometry": [{"kind": "extrusion", "origin": [0, 0, 1],
      "loops": [[[4, -0.2], [5, -0.2], [5, 0.2], [4, 0.2], [4, -0.2]]], "depth": 1.0}]})";
  for (int fileVersion : {kIfc2x3, kIfc4ReferenceView, kIfc4DesignTransfer, kIfc4x3}) {
    HostExporterRun run(straightWall(1000, 0, 0, 10, 0) + opening, fileVersion);
    run.run();
    const VkArray<VkDAIObjectId> walls =
        run.instances(fileVersion == kIfc2x3 ? "IfcWallStandardCase" : "IfcWall");
    ASSERT_EQ(walls.size(), 1u) << fileVersion;
    const VkDAIObjectId body = run.representation(walls[0], "Body");
    ASSERT_FALSE(body.isNull()) << fileVersion;
    // The body remains one plain extrusion: the opening is not worked into the solid but is left
    // to the IfcRelVoidsElement checked at the end of the loop.
    EXPECT_EQ(run.text(body, "RepresentationType"), "SweptSolid") << fileVersion;
    const VkArray<VkDAIObjectId> items = run.refs(body, "Items");
    ASSERT_EQ(items.size(), 1u) << fileVersion;
    EXPECT_EQ(run.entityName(items[0]), "IfcExtrudedAreaSolid") << fileVersion;
    expectNear(run.placementOrigin(walls[0]), {0.0, 0.0, 0.0}, "origin");
    const VkDAIObjectId voids = run.only("IfcRelVoidsElement");
    ASSERT_FALSE(voids.isNull()) << fileVersion;
    EXPECT_EQ(run.ref(voids, "RelatingBuildingElement"), walls[0]) << fileVersion;
  }
}

// A closed box of twelve triangles, 10 m along x, 0.3 m thick, 3 m high,
// centred on the wall's location line.
constexpr const char* kMeshWall = R"({"id": 1000, "class": "wall", "name": "Mesh Wall", "type": 101,
    "level": 30, "locationLine": {"start": [0, 0, 0], "end": [10, 0, 0]},
    "geometry": [{"kind": "mesh",
      "points": [[0, -0.15, 0], [10, -0.15, 0], [10, 0.15, 0], [0, 0.15, 0],
                 [0, -0.15, 3], [10, -0.15, 3], [10, 0.15, 3], [0, 0.15, 3]],
      "facets": [[0, 2, 1], [0, 3, 2], [4, 5, 6], [4, 6, 7], [0, 1, 5], [0, 5, 4],
                 [1, 2, 6], [1, 6, 5], [2, 3, 7], [2, 7, 6], [3, 0, 4], [3, 4, 7]]}]})";

// The wall has a straight location line and a layered type, as straightWall gives it, and the mesh
// even fills the same box. Only the form of its geometry keeps it from becoming a layer extrusion,
// so IFC2X3 writes it as IfcWall too.
TEST(WallExport, AWallOnALocationLineGivenOnlyAsAMeshKeepsItsBodyInEverySchema) {
  for (int fileVersion : {kIfc2x3, kIfc4ReferenceView, kIfc4DesignTransfer, kIfc4x3}) {
    HostExporterRun run(kMeshWall, fileVersion);
    run.run();
    const VkDAIObjectId wall = run.only("IfcWall");
    ASSERT_FALSE(wall.isNull()) << "FileVersion " << fileVersion;
    EXPECT_FALSE(run.representation(wall, "Body").isNull()) << fileVersion;
    EXPECT_EQ(run.count("IfcWallStandardCase"), 0u) << "a mesh is no layer extrusion";
  }
}

// The usage belongs to the wall and the layer set to the type. Comparing whole arrays also rules
// out a second material on either of them.
TEST(WallMaterials, TheWallGetsItsLayerSetUsageAndItsTypeTheLayerSet) {
  for (int fileVersion : {kIfc2x3, kIfc4DesignTransfer}) {
    HostExporterRun run(straightWall(1000, 0, 0, 10, 0), fileVersion);
    run.run();
    const VkArray<VkDAIObjectId> walls =
        run.instances(fileVersion == kIfc2x3 ? "IfcWallStandardCase" : "IfcWall");
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(run.materialEntitiesOf(walls[0]), VkArray<std::string>{"IfcMaterialLayerSetUsage"})
        << fileVersion;
    const VkArray<VkDAIObjectId> types = run.typesOf(walls[0]);
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(run.materialEntitiesOf(types[0]), VkArray<std::string>{"IfcMaterialLayerSet"}) << fileVersion;
  }
}

// --- Kinds, joins and the centre line ------------------------------------

// A wall of the 0.3 m type with extra members of its own (joins, an offset).
std::string wallWith(int id, double x0, double y0, double x1, double y1, const std::string& extra) {
  // Works on the finished text of a straight wall of the default height: the closing brace is cut
  // off, the members are added and the object is closed again. The text in extra therefore has to
  // be at least one member, without a comma at either end.
  std::string text = straightWall(id, x0, y0, x1, y1);
  return text.substr(0, text.size() - 1) + ", " + extra + "}";
}

TEST(WallKinds, AStackedWallShowsThroughItsMembersAndACurtainKindHasNoStandardType) {
  // The stacked wall 1002 has wall 1000 as its member and no geometry of its own; wall 1001 has
  // the type of a plain wall but is of the curtain kind.
  HostExporterRun run(straightWall(1000, 0, 0, 10, 0, 1.0) + "," +
                          wallWith(1001, 0, 0, 10, 0, R"("kind": "curtain")") + "," +
                          R"({"id": 1002, "class": "stackedWall", "level": 30, "members": [1000]})",
                      kIfc2x3);
  run.run();
  VkArray<VkDAIObjectId> walls = run.instances("IfcWall");
  // The two walls are gathered under both entity names, since the test is about their number and
  // types and not about which entity each becomes.
  walls.append(run.instances("IfcWallStandardCase"));
  ASSERT_EQ(walls.size(), 2u) << "the stacked wall writes nothing of its own";
  // STANDARD is a kind of wall in IFC2X3 only (IFC4 deprecates it).
  std::multiset<std::string> types;
  // The multiset keeps repeats, so the comparison fails if both walls have the same kind or if one
  // of them has more than one type.
  for (const VkDAIObjectId& wall : walls) {
    for (const VkDAIObjectId& type : run.typesOf(wall)) types.insert(run.text(type, "PredefinedType"));
  }
  EXPECT_EQ(types, (std::multiset<std::string>{"STANDARD", "NOTDEFINED"}));
}

// Wall 1000 ends at x = 10 on the axis of wall 1001, whose faces lie 0.15 m to either side.
// Reaching to the near face gives 9.85 m, to the axis 10 m and to the far face 10.15 m.
TEST(WallJoins, TheAxisAndTheBodyEndWhereTheJoinReaches) {
  const struct {
    const char* reach;
    double start, length;  // of the axis along the wall, metres
  } cases[] = {{"axis", 0.0, 10.0}, {"nearFace", 0.0, 9.85}, {"farFace", 0.0, 10.15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reach);
    // Wall 1001 crosses the end of wall 1000 from y = -4 to 4. The join is given on wall 1000
    // alone, and only at its end.
    HostExporterRun run(
        wallWith(1000, 0, 0, 10, 0,
                 std::string(R"("joins": {"end": {"wall": 1001, "reach": ")") + c.reach + R"("}})") +
            "," + straightWall(1001, 10, -4, 10, 4),
        kIfc2x3);
    run.run();
    VkDAIObjectId joined;
    // Both walls are in the file, so the joined one is picked by the id within its name, "Wall
    // 1000".
    for (const VkDAIObjectId& wall : run.instances("IfcWallStandardCase"))
      if (run.text(wall, "Name").find("1000") != std::string::npos) joined = wall;
    ASSERT_FALSE(joined.isNull());
    // A join at the end must leave the start alone, so the origin is the same for each reach.
    expectNear(run.placementOrigin(joined), {c.start * kMm, 0.0, 0.0}, "origin");
    const VkDAIObjectId axis = run.representation(joined, "Axis");
    ASSERT_FALSE(axis.isNull());
    const VkArray<VkDAIObjectId> points = run.refs(run.refs(axis, "Items")[0], "Points");
    expectNear(run.coordinates(points[1]), {c.length * kMm, 0.0}, "axis end");
  }
}

TEST(WallCentreLine, TheKeyReferenceOffsetMovesItSquareToTheWall) {
  // The location line is the wall's left face (seen along it); its centre
  // lies 0.15 to the right whichever way the wall runs.
  const struct {
    // Location line and the origin expected, one row for each of three directions. Along +x the
    // right side is -y, so the origin goes to (0, -0.15). Along +y it is +x, and (2, 1) becomes
    // (2.15, 1). Along -x it is +y, and (5, 5) becomes (5, 5.15).
    double x0, y0, x1, y1;
    double originX, originY;
  } cases[] = {{0, 0, 10, 0, 0, -0.15}, {2, 1, 2, 6, 2.15, 1}, {5, 5, 0, 5, 5, 5.15}};
  for (const auto& c : cases) {
    HostExporterRun run(wallWith(1000, c.x0, c.y0, c.x1, c.y1, R"("keyRefOffset": 0.15)"), kIfc2x3);
    run.run();
    const VkDAIObjectId wall = run.only("IfcWallStandardCase");
    ASSERT_FALSE(wall.isNull());
    expectNear(run.placementOrigin(wall), {c.originX * kMm, c.originY * kMm, 0.0}, "origin");
  }
  // An arc moves to the concentric arc: to the right of a counter-clockwise
  // arc is its outside.
  const VkGeCircArc3d arc(VkGePoint3d(0, 0, 0), VkGeVector3d::kZAxis, VkGeVector3d::kXAxis, 2.0, 0.0, 1.0);
  // The offset is added to the radius: 2.0 and 0.15 give 2.15. The cast below relies on an arc
  // being returned for an arc.
  const CurvePtr outside = offsetToTheRight(arc, 0.15);
  ASSERT_TRUE(outside);
  EXPECT_NEAR(static_cast<const VkGeCircArc3d&>(*outside).radius(), 2.15, 1e-12);
  // An offset of -2.5 would leave a radius of -0.5, and the result is then a null pointer, which
  // callers have to expect.
  EXPECT_FALSE(offsetToTheRight(arc, -2.5)) << "an arc of no radius";
}

// --- The geometric pieces -------------------------------------------------

TEST(WallGeometry, TheZSpanIsBoundedOnlyWhenTheExtentsHaveHeight) {
  // Heights given the wrong way round are put in order, so 3 to 0 becomes the span from 0 to 3.
  // With equal heights there is no span, and the interval is unbounded.
  struct Case {
    double minZ, maxZ;
    bool bounded;
    double lower, upper;
  } const cases[] = {{0.0, 3.0, true, 0.0, 3.0}, {3.0, 0.0, true, 0.0, 3.0}, {2.0, 2.0, false, 0.0, 0.0}};
  for (const Case& c : cases) {
    const VkGeInterval span =
        zSpanOfExtents(VkGeExtents3d(VkGePoint3d(0, 0, c.minZ), VkGePoint3d(1, 1, c.maxZ)));
    EXPECT_EQ(span.isBounded(), c.bounded) << c.minZ << ".." << c.maxZ;
    // The bounds are read for the unbounded interval as well, where both are expected to be 0 and
    // not the height of 2.
    EXPECT_DOUBLE_EQ(span.lowerBound(), c.lower);
    EXPECT_DOUBLE_EQ(span.upperBound(), c.upper);
  }
}

TEST(WallGeometry, TheFootprintIsACounterClockwiseRectangleCentredOnTheSegment) {
  // The same segment in both directions: the rectangle must be the same and its loop
  // counter-clockwise each time, although the sides swap when the segment is reversed.
  for (const auto& [start, end] : {std::pair{VkGePoint3d(0, 0, 0), VkGePoint3d(10, 0, 0)},
                                   std::pair{VkGePoint3d(10, 0, 0), VkGePoint3d(0, 0, 0)}}) {
    const VkSmartPtr<VkHvCurveLoop> loop = makeWallFootprintLoop(VkGeLineSeg3d(start, end), 0.3);
    ASSERT_EQ(loop->numCurves(), 4u);
    EXPECT_TRUE(loop->isRectangular());
    bool ccw = false;
    // The orientation comes back through the argument, so the status has to be checked first; ccw
    // starts as false, and a call that left it untouched would fail.
    ASSERT_EQ(loop->isCCW(VkGeVector3d::kZAxis, ccw), eOk);
    EXPECT_TRUE(ccw);
    // The thickness of 0.3 is shared between both sides, giving y from -0.15 to 0.15, and the loop
    // does not reach beyond the segment's ends at x = 0 and 10.
    VkGeExtents3d box;
    loop->getExtents(box);
    EXPECT_NEAR(box.minPoint().x, 0.0, 1e-12);
    EXPECT_NEAR(box.maxPoint().x, 10.0, 1e-12);
    EXPECT_NEAR(box.minPoint().y, -0.15, 1e-12);
    EXPECT_NEAR(box.maxPoint().y, 0.15, 1e-12);
  }
  // For an arc the result is a loop without curves, not a null pointer, so callers test numCurves
  // before using it.
  const VkGeCircArc3d arc(VkGePoint3d(0, 0, 0), VkGeVector3d::kZAxis, 2.0);
  EXPECT_EQ(makeWallFootprintLoop(arc, 0.3)->numCurves(), 0u) << "only segments have a footprint";
}

}  // namespace
