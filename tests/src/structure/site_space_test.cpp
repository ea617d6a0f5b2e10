/*
 * Checks how sites and rooms become IFC spatial elements: the geographic reference, placement,
 * names, extrusion height, grouping and exclusion. SiteRun and SpaceRun build a JSON model around
 * the sections a test passes in, and the tests then run the export in phases, first setUp, then
 * exportSpatialElements, then createFinalRelations where aggregations matter. Results are read
 * from the written instances and from the element and level registries, which are global and
 * belong to the current run. The angle tests at the top call compoundPlaneAngle directly and need
 * no run.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ifc/element_instance_registry.h"
#include "ifc/level_registry.h"
#include "run/export_state.h"
#include "src/structure/structure_run.h"
#include "structure/site.h"
#include "structure/space.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::modelText;
using WQ_IFCEXPORT::testing::StructureRun;

namespace {

// An angle in decimal degrees and the integers it must split into: degrees, minutes, seconds and,
// if asked for, millionths of a second.
struct AngleCase {
  double degrees;
  // Adds the fourth part; without it the rest below one second is dropped.
  bool millionths;
  VkArray<int> parts;
};

class AngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleTest, SplitsIntoPartsOfOneSign) {
  EXPECT_EQ(compoundPlaneAngle(GetParam().degrees, GetParam().millionths), GetParam().parts);
}

// For 51.477928 the fraction gives 28.67568 minutes, .67568 of a minute gives 40.5408 seconds, and
// .5408 becomes 540800 millionths. A negative angle makes each nonzero part negative, so
// -0.0000005 degrees, which is -0.0018 seconds, keeps its sign in the last part alone. Without
// millionths 7.5886 ends in 18.96 seconds, which is cut to 18, not rounded.
INSTANTIATE_TEST_SUITE_P(Angles, AngleTest,
                         ::testing::Values(AngleCase{52.5, true, {52, 30, 0, 0}},
                                           AngleCase{51.477928, true, {51, 28, 40, 540800}},
                                           AngleCase{-33.8675, true, {-33, -52, -3, 0}},
                                           AngleCase{-0.0000005, true, {0, 0, 0, -1800}},
                                           AngleCase{7.5886, false, {7, 35, 18}}));

// A project in metres with a location 260 m up, whose base point and survey point coincide. The
// extra text goes inside the project object, so it must start with a comma.
std::string geoProject(const std::string& extra = "") {
  return R"(, "project": {"displayUnits": {"length": "meters"},
      "location": {"placeName": "Basel", "latitude": 52.5, "longitude": 7.5, "elevation": 260},
      "basePoint": {"position": [0, 0, 0], "sharedPosition": [0, 0, 260]},
      "surveyPoint": {"position": [0, 0, 0], "sharedPosition": [0, 0, 260]})" +
         extra + "}";
}

// Takes whole top-level sections, each starting with a comma, and exports as version 10, which is
// IFC4.
class SiteRun : public StructureRun {
 public:
  explicit SiteRun(const std::string& sections) : StructureRun(modelText(sections)) {
    options().m_FileVersion = 10;
  }
  VkDAIObjectId site() const { return getSiteInstance(); }
};

TEST(Site, CarriesTheGeographicReferenceOfTheActiveLocation) {
  SiteRun run(geoProject());
  run.options().m_ProjOrigin = 4;  // the project base point: the site sits at its position
  run.setUp();
  run.exportSpatialElements();
  EXPECT_EQ(run.ints(run.site(), "RefLatitude"), VkArray<int>({52, 30, 0, 0}));
  EXPECT_EQ(run.ints(run.site(), "RefLongitude"), VkArray<int>({7, 30, 0, 0}));
  EXPECT_NEAR(run.real(run.site(), "RefElevation"), 260.0, 1e-9);
  EXPECT_EQ(run.text(run.site(), "Name"), "Default");
  // The set-up and the spatial export together must leave one site, not one each.
  EXPECT_EQ(run.instances("IfcSite").size(), 1u);
}

TEST(Site, ALocationNoPlaceOnEarthHasIsReportedAndLeftOut) {
  // Each entry has one coordinate out of range and one valid one; both attributes must be left
  // out, since half a position is of no use.
  for (const char* place : {R"("latitude": 1e300, "longitude": 7.5)", R"("latitude": 90.5, "longitude": 7.5)",
                            R"("latitude": 52.5, "longitude": -180.5)"}) {
    // A new run for each place also empties the collected messages, so the text found below comes
    // from this place.
    SiteRun run(std::string(R"(, "project": {"location": {"placeName": "Nowhere", )") + place + "}}");
    run.setUp();
    run.exportSpatialElements();
    EXPECT_FALSE(run.isSet(run.site(), "RefLatitude")) << place;
    EXPECT_FALSE(run.isSet(run.site(), "RefLongitude")) << place;
    EXPECT_NE(run.printed().find(L"where no place on earth lies; the site is written without them.\n"),
              std::wstring::npos)
        << place;
  }
  // The poles and the date line are places.
  SiteRun run(R"(, "project": {"location": {"placeName": "Pole", "latitude": -90, "longitude": 180}})");
  // The limits are inclusive: exactly -90 and 180 are written as whole degrees with zero parts.
  run.setUp();
  run.exportSpatialElements();
  EXPECT_EQ(run.ints(run.site(), "RefLatitude"), VkArray<int>({-90, 0, 0, 0}));
  EXPECT_EQ(run.ints(run.site(), "RefLongitude"), VkArray<int>({180, 0, 0, 0}));
}

TEST(Site, WithoutLocationIsAtTheOriginWithoutReference) {
  SiteRun run(R"(, "project": {"name": "P"})");
  run.setUp();
  run.exportSpatialElements();
  EXPECT_FALSE(run.isSet(run.site(), "RefLatitude"));
  EXPECT_FALSE(run.isSet(run.site(), "RefLongitude"));
  EXPECT_DOUBLE_EQ(run.real(run.site(), "RefElevation"), 0.0);
  // The site's placement holds an axis placement, whose location is the point to compare.
  const VkDAIObjectId axes = run.ref(run.ref(run.site(), "ObjectPlacement"), "RelativePlacement");
  EXPECT_EQ(run.coordinates(run.ref(axes, "Location")), VkArray<double>({0.0, 0.0, 0.0}));
}

TEST(Site, TheSiteElevationOptionLeavesTheElevationToThePlacement) {
  SiteRun run(geoProject());
  // With this option RefElevation is 0 although the location says 260, so that the height is not
  // given twice.
  run.options().m_IncSiteElev = true;
  run.setUp();
  run.exportSpatialElements();
  EXPECT_DOUBLE_EQ(run.real(run.site(), "RefElevation"), 0.0);
}

TEST(Site, AnExcludedSiteIsNotWritten) {
  SiteRun run(geoProject());
  run.options().m_ExcludeList = {L"IfcSite"};
  run.setUp();
  run.exportSpatialElements();
  EXPECT_TRUE(run.instances("IfcSite").isEmpty());
  // The site must not appear later either, when the relations that would normally refer to it are
  // made.
  run.createFinalRelations();
  EXPECT_TRUE(run.instances("IfcSite").isEmpty());
  // The facility is aggregated into the project directly.
  const VkDAIObjectId aggregation = run.only("IfcRelAggregates");
  // With one aggregation in the whole model, its parent shows what took the site's place in the
  // hierarchy.
  EXPECT_EQ(run.ref(aggregation, "RelatingObject"), getProjectInstance());
}

TEST(Site, TheFirstSurfaceMakesTheSiteAndFurtherOnesMakeNoOther) {
  // Two surfaces, with ids 10 and 11. The first gives the site its name, built as name and id,
  // "Terrain:10", and is the element registered for it.
  SiteRun run(R"(, "elements": [
      {"id": 10, "class": "siteSurface", "name": "Terrain", "geometry": [{"kind": "mesh",
        "points": [[0, 0, 0], [9, 0, 0], [9, 9, 0]], "facets": [[0, 1, 2]]}]},
      {"id": 11, "class": "siteSurface", "name": "Pad", "geometry": [{"kind": "mesh",
        "points": [[0, 0, 1], [2, 0, 1], [2, 2, 1]], "facets": [[0, 1, 2]]}]}])");
  run.setUp();
  run.exportSpatialElements();
  ASSERT_EQ(run.instances("IfcSite").size(), 1u);
  EXPECT_EQ(run.text(run.site(), "Name"), "Terrain:10");
  EXPECT_EQ(getExportedElementRegistry().find(run.database().getObjectId(10, false)), run.site());
}

// A ground storey (level 1, 0 m, 3 m to level 2), an upper one (level 2)
// and the rooms given.
class SpaceRun : public StructureRun {
 public:
  // Each room text starts with a comma because it continues the elements array after the area
  // scheme; the more argument follows the closed array and holds further top-level sections. The
  // scheme is in the model whether or not a room uses it.
  explicit SpaceRun(const std::string& rooms, const std::string& more = "")
      : StructureRun(modelText(R"(, "project": {"displayUnits": {"length": "meters"}},
          "parameters": [{"id": 90, "name": "OverrideElementContainer", "storage": "text"}],
          "levels": [{"id": 1, "name": "Ground", "elevation": 0}, {"id": 2, "name": "Upper", "elevation": 3}],
          "elements": [{"id": 5, "class": "areaScheme", "name": "Gross", "description": "Gross area"})" +
                               rooms + "]" + more)) {
    options().m_FileVersion = 10;
  }
  // Stops before groups and final relations; tests that need those call run or
  // createFinalRelations.
  void runExport() {
    setUp();
    exportSpatialElements();
  }
  // Gives a null id for a room that was not exported.
  VkDAIObjectId spaceOf(VkHvHandle room) {
    return getExportedElementRegistry().find(database().getObjectId(room, false));
  }
  // Takes the first item of the first representation as the extruded body. The indexing is
  // unchecked, so the space must exist and have a shape.
  double depth(const VkDAIObjectId& space) {
    const VkDAIObjectId body = refs(ref(space, "Representation"), "Representations")[0];
    return real(refs(body, "Items")[0], "Depth");
  }
};

// One closed loop of four segments, 4 m by 4 m; each segment starts where the one before ends, and
// the last returns to the first point.
const char* const kSquare =
    R"([{"start": [0, 0, 0], "end": [4, 0, 0]}, {"start": [4, 0, 0], "end": [4, 4, 0]},
                                {"start": [4, 4, 0], "end": [0, 4, 0]}, {"start": [0, 4, 0], "end": [0, 0, 0]}])";

// Puts the room on level 1 and appends the members after that. Tests that pass a second "level"
// rely on the later one winning.
std::string room(int id, const std::string& members) {
  return VkAnsiString::formatted(
             R"(, {"id": %d, "class": "room", "name": "R%d", "number": "%d", "level": 1%s})", id, id, id,
             members.c_str())
      .str();
}

// The boundary is a list of loops, so the square is wrapped in one more array.
std::string bounded(const std::string& members = "") {
  return std::string(R"(, "boundary": [)") + kSquare + "]" + members;
}

struct HeightCase {
  const char* name;
  std::string members;
  double depth;  // metres; 0: no space
};

class SpaceHeightTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(SpaceHeightTest, TheBoundaryIsExtrudedToTheRoomsHeight) {
  SpaceRun run(room(10, GetParam().members));
  run.runExport();
  const VkDAIObjectId space = run.spaceOf(10);
  // Zero is a marker written literally in the cases, not a computed height, so the exact
  // comparison holds.
  if (GetParam().depth == 0.0) {
    EXPECT_TRUE(space.isNull());
    return;
  }
  ASSERT_FALSE(space.isNull());
  EXPECT_NEAR(run.depth(space), GetParam().depth, 1e-9);
}

// The limits give 3 + 0.5 - 0.2 = 3.3 m, and without them the room reaches from level 1 to level
// 2, 3 m. Level 2 has no level above it, so nothing is left to extrude: an area then gets a height
// of 1 m, while a plain room is not written. A single segment does not close a loop. The case
// names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Rooms, SpaceHeightTest,
    ::testing::Values(
        HeightCase{
            "UpperLimitAndOffsets",
            bounded(
                R"(, "parameters": {"ROOM_UPPER_LEVEL": 2, "ROOM_UPPER_OFFSET": 0.5, "ROOM_LOWER_OFFSET": 0.2})"),
            3.3},
        HeightCase{"TheLevelsHeight", bounded(), 3.0},
        HeightCase{"AnAreaOfNoHeight", bounded(R"(, "level": 2, "areaScheme": 5)"), 1.0},
        HeightCase{"NoPositiveHeight", bounded(R"(, "level": 2)"), 0.0},
        HeightCase{"Unplaced", bounded(R"(, "unplaced": true)"), 0.0},
        HeightCase{"FirstBoundaryOpen", R"(, "boundary": [[{"start": [0, 0, 0], "end": [4, 0, 0]}]])", 0.0},
        HeightCase{"NoBoundary", "", 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Space, IsPlacedAndAggregatedOnItsStoreyWithItsNames) {
  SpaceRun run(room(10, bounded(R"(, "parameters": {"ALL_MODEL_DESCRIPTION": "Lounge"})")));
  run.runExport();
  const VkDAIObjectId space = run.spaceOf(10);
  EXPECT_EQ(run.text(space, "Name"), "10");
  EXPECT_EQ(run.text(space, "LongName"), "R10");
  EXPECT_EQ(run.text(space, "PredefinedType"), "SPACE");
  const VkLevelInfoPtr ground = getLevelRegistry().findLevelInfo(run.database().getObjectId(1, false));
  // A space is aggregated into its storey, not contained in it, so it belongs to the secondary
  // elements and the contained ones stay empty.
  EXPECT_EQ(ground->getSecondaryElements(), StoreyMemberSet({space}));
  EXPECT_TRUE(ground->getContainedElements().empty());
  EXPECT_EQ(run.ref(run.ref(space, "ObjectPlacement"), "PlacementRelTo"), ground->getStoreyPlacement());
}

TEST(Space, BeforeIfc4ItSaysWhetherItIsInternal) {
  SpaceRun run(room(10, bounded()));
  // Version 4 selects the IFC2x3 schema, which has InteriorOrExteriorSpace; it must replace the
  // constructor's 10 before runExport.
  run.options().m_FileVersion = 4;
  run.runExport();
  EXPECT_EQ(run.text(run.spaceOf(10), "InteriorOrExteriorSpace"), "INTERNAL");
}

TEST(Space, EachSpaceOfARunSaysWhetherItIsInternalOnItsOwn) {
  // A room drawn in the roofs category stands outside; the one after it does not.
  SpaceRun run(room(10, bounded(R"(, "category": -2000035)")) + room(11, bounded()));
  run.options().m_FileVersion = 4;
  run.runExport();
  for (const auto& [id, location] : {std::pair{10, "EXTERNAL"}, std::pair{11, "INTERNAL"}}) {
    const VkDAIObjectId space = run.spaceOf(id);
    EXPECT_EQ(run.text(space, "InteriorOrExteriorSpace"), location) << id;
    EXPECT_EQ(run.text(space, "CompositionType"), "ELEMENT") << id;
  }
}

TEST(Space, AnExcludedSpaceIsNotWritten) {
  SpaceRun run(room(10, bounded()));
  run.options().m_ExcludeList = {L"IfcSpace"};
  run.runExport();
  EXPECT_TRUE(run.instances("IfcSpace").isEmpty());
}

TEST(Space, AreasJoinTheirSchemesGroupInAscendingOrder) {
  // Room 11 stands before room 10 in the model, and room 12 has no scheme and must stay out of the
  // group.
  SpaceRun run(room(11, bounded(R"(, "areaScheme": 5)")) + room(10, bounded(R"(, "areaScheme": 5)")) +
               room(12, bounded()));
  // The full run is needed, because runExport leaves out the cached groups.
  run.run();
  const VkDAIObjectId group = run.only("IfcGroup");
  ASSERT_FALSE(group.isNull());
  EXPECT_EQ(run.text(group, "Name"), "Gross");
  EXPECT_EQ(run.text(group, "Description"), "Gross area");
  const VkDAIObjectId assignment = run.only("IfcRelAssignsToGroup");
  EXPECT_EQ(run.ref(assignment, "RelatingGroup"), group);
  const VkDAIObjectId first = run.spaceOf(11), second = run.spaceOf(10);
  // The order is that of the written spaces, not of the room ids: 11 was exported first and is
  // listed first.
  EXPECT_EQ(run.refs(assignment, "RelatedObjects"), VkArray<VkDAIObjectId>({first, second}));
}

TEST(Space, ASchemeWithoutAreasMakesNoGroup) {
  // The scheme itself is still in the model, so its mere presence must not make a group.
  SpaceRun run(room(10, bounded()));
  run.run();
  EXPECT_TRUE(run.instances("IfcGroup").isEmpty());
}

TEST(Space, ARoomOverriddenIntoTheSiteIsAggregatedThereWithoutMoving) {
  // The room starts on level 2 at 3 m and ends 2.5 m above that same level, which gives it a
  // positive height; without the offset it would not be exported at all.
  SpaceRun run(
      room(10, bounded(R"(, "level": 2, "parameters": {"ROOM_UPPER_LEVEL": 2, "ROOM_UPPER_OFFSET": 2.5,
                                                                 "OverrideElementContainer": "IfcSite"})")));
  run.runExport();
  const VkDAIObjectId space = run.spaceOf(10);
  // The override takes the space out of its storey's members; it waits in this set until the final
  // relations are made.
  EXPECT_TRUE(getLevelRegistry().spacesWithoutLevel().contains(space));
  run.createFinalRelations();
  VkDAIObjectId whole;
  // Other aggregations exist as well, so the one listing the space is searched for; the result
  // stays null if there is none.
  for (const VkDAIObjectId& relation : run.instances("IfcRelAggregates")) {
    if (run.refs(relation, "RelatedObjects").contains(space)) whole = run.ref(relation, "RelatingObject");
  }
  EXPECT_EQ(whole, getSiteInstance());
  const VkDAIObjectId placement = run.ref(space, "ObjectPlacement");
  EXPECT_EQ(run.ref(placement, "PlacementRelTo"), run.ref(getSiteInstance(), "ObjectPlacement"));
  // Still 3 m up: the storey's elevation went into its own placement.
  EXPECT_NEAR(run.coordinates(run.ref(run.ref(placement, "RelativePlacement"), "Location"))[2], 3.0, 1e-9);
}

}  // namespace
