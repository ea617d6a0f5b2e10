// What ties elements to others in the model file: the kinds, joins and
// stacks of walls, the analytical curves of framing, the sketches and
// curtain grids of hosts, the elements that cut hosts, and the curved
// geometry items; and the refusals of links that cannot hold.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "hv/vk_hv_element_cells.h"
#include "hv/vk_hv_export_utils.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_host_obj.h"
#include "hv_test_support.h"
#include "kernel/vk_error.h"

namespace {

// Feet, so that what the file says is what the database holds.
const std::string kHead = R"("version": 1, "units": {"length": "ft"},
  "materials": [{"id": 5, "name": "Concrete"}],
  "levels": [{"id": 1, "name": "L0", "elevation": 0}],
  "families": [
    {"id": 100, "name": "Basic Wall", "kind": "system", "category": "WALLS",
     "types": [{"id": 101, "name": "W1", "layers": [{"function": "structure", "width": 1.0, "material": 5}]}]},
    {"id": 110, "name": "Niche", "category": "GENERIC_MODELS",
     "types": [{"id": 111, "name": "Void", "geometry": [
       {"kind": "extrusion", "loops": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]], "depth": 1, "void": true}]}]},
    {"id": 120, "name": "Beam", "category": "STRUCTURAL_FRAMING", "types": [{"id": 121, "name": "B"}]}])";

// Wraps a comma-separated list of element objects into a whole file. Their order counts: the first
// becomes elements[0] in the paths that the refusals name.
std::string model(const std::string& elements) {
  return "{" + kHead + R"(, "elements": [)" + elements + "]}";
}

// Writes a wall of type 101, 1 ft thick, on level 1. start and end are JSON arrays as text; extra
// is one or more further members without a leading comma, which is added only when there is
// something to follow it.
std::string wall(int id, const std::string& start, const std::string& end, const std::string& extra = "") {
  return R"({"id": )" + std::to_string(id) +
         R"(, "class": "wall", "type": 101, "level": 1, "locationLine": {"start": )" + start +
         R"(, "end": )" + end + "}" + (extra.empty() ? "" : ", " + extra) + "}";
}

// Opens the element under a handle of the file as a T. Ids in the file serve directly as handles
// in the database, and openAs throws if the element is of another class.
template <class T>
VkSmartPtr<T> element(const VkHvDatabasePtr& db, VkHvHandle id) {
  return db->getObjectId(id, true).openAs<T>();
}

// Gives null when the wall has no trimmed curve, so that tests can expect its absence. A curve
// that exists but has no geometric form is reported as a failure here.
VkSharedPtr<VkGeCurve3d> trimmedOf(const VkHvDatabasePtr& db, VkHvHandle id) {
  VkHvGCurvePtr curve;
  if (element<VkHvVWall>(db, id)->getTrimmedCurve(curve) != eOk) return VkSharedPtr<VkGeCurve3d>();
  VkSharedPtr<VkGeCurve3d> geCurve;
  EXPECT_EQ(curve->getGeCurve(geCurve), eOk);
  return geCurve;
}

TEST(HvWallJoins, TheCentreLineEndsWhereTheJoinReaches) {
  // Wall 10 runs along x from 0 to 10; walls 11 (at x = 10) and 12 (at
  // x = 0), both 1 ft thick, cross its ends.
  const std::string across =
      wall(11, "[10, -5, 0]", "[10, 5, 0]") + ", " + wall(12, "[0, -5, 0]", "[0, 5, 0]");
  const struct {
    const char* name;
    std::string joins;
    std::string extra;  // more of wall 10
    // The ends and the offset of the centre line that are expected. The crossing walls reach 0.5
    // to each side of their axes, so at x = 10 the near face lies at 9.5 and the far face at 10.5.
    // At x = 0 the sides are mirrored: near is 0.5, far is -0.5. An end without a join stays where
    // the location line ends.
    double startX, endX, y;
  } cases[] = {
      {"to the axis", R"({"end": {"wall": 11}})", "", 0.0, 10.0, 0.0},
      {"to the near face", R"({"end": {"wall": 11, "reach": "nearFace"}})", "", 0.0, 9.5, 0.0},
      {"through to the far face", R"({"end": {"wall": 11, "reach": "farFace"}})", "", 0.0, 10.5, 0.0},
      {"both ends",
       R"({"start": {"wall": 12, "reach": "farFace"}, "end": {"wall": 11, "reach": "nearFace"}})", "", -0.5,
       9.5, 0.0},
      {"a start butting", R"({"start": {"wall": 12, "reach": "nearFace"}})", "", 0.5, 10.0, 0.0},
      // The location line lies 0.25 to the left of the centre line.
      {"with a key reference offset", R"({"end": {"wall": 11}})", R"("keyRefOffset": 0.25)", 0.0, 10.0,
       -0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The joins and any further members go into the one extra string, separated by a comma only
    // when both are there.
    const std::string extra = R"("joins": )" + c.joins + (c.extra.empty() ? "" : ", " + c.extra);
    const VkHvDatabasePtr db =
        hvtest::readText(model(wall(10, "[0, 0, 0]", "[10, 0, 0]", extra) + ", " + across));
    const VkSharedPtr<VkGeCurve3d> trimmed = trimmedOf(db, 10);
    ASSERT_TRUE(trimmed);
    // The type is checked first, since the two end points alone would not show that the curve
    // between them is straight.
    ASSERT_EQ(trimmed->type(), VkGe::kLineSeg3d);
    VkGePoint3d start, end;
    trimmed->hasStartPoint(start);
    trimmed->hasEndPoint(end);
    EXPECT_TRUE(start.isEqualTo({c.startX, c.y, 0.0})) << start.x << " " << start.y;
    EXPECT_TRUE(end.isEqualTo({c.endX, c.y, 0.0})) << end.x << " " << end.y;
  }
}

// A join that cannot be made is not an error of the file: wall 12 names wall 11, their axes are
// parallel and do not cross, and the file is still read. The wall just has no trimmed curve, as if
// it had no joins.
TEST(HvWallJoins, AWallWithoutAJoinThatCanBeMadeHasNoTrimmedCurve) {
  const std::string parallel = wall(11, "[0, 3, 0]", "[10, 3, 0]");
  const VkHvDatabasePtr db =
      hvtest::readText(model(wall(10, "[0, 0, 0]", "[10, 0, 0]") + ", " + parallel + ", " +
                             wall(12, "[0, 6, 0]", "[10, 6, 0]", R"("joins": {"end": {"wall": 11}})")));
  EXPECT_FALSE(trimmedOf(db, 10)) << "no joins";
  EXPECT_FALSE(trimmedOf(db, 12)) << "a parallel wall";
}

TEST(HvWalls, KindsAndStacks) {
  const VkHvDatabasePtr db =
      hvtest::readText(model(wall(10, "[0, 0, 0]", "[4, 0, 0]") + ", " + wall(11, "[0, 0, 3]", "[4, 0, 3]") +
                             ", " + wall(12, "[0, 5, 0]", "[4, 5, 0]", R"("kind": "curtain")") +
                             R"(, {"id": 20, "class": "stackedWall", "level": 1, "members": [10, 11]})"));
  // Wall 10 names no kind in the file and is basic by default.
  EXPECT_EQ(element<VkHvVWall>(db, 10)->getWallKind(), VkHvVWall::kBasic);
  EXPECT_EQ(element<VkHvVWall>(db, 12)->getWallKind(), VkHvVWall::kCurtain);
  const auto stacked = element<VkHvSWall>(db, 20);
  ASSERT_TRUE(stacked);
  // A stacked wall must also pass where any wall is asked for, and be told apart by its kind
  // alone.
  EXPECT_TRUE(stacked->isKindOf(VkHvVWall::desc()));
  EXPECT_EQ(stacked->getWallKind(), VkHvVWall::kStacked);
  ASSERT_EQ(stacked->getMemberWallIds().size(), 2u);
  // The members keep the order of the file, so index 1 is wall 11.
  EXPECT_EQ(stacked->getMemberWallIds()[1], db->getObjectId(11, true));
  // The file gives the link on the stacked wall only; the reader sets the way back on each member.
  // A wall in no stack has a null id there.
  EXPECT_EQ(element<VkHvVWall>(db, 10)->getStackedWallId(), db->getObjectId(20, true));
  EXPECT_TRUE(element<VkHvVWall>(db, 12)->getStackedWallId().isNull());
}

TEST(HvFraming, AnalyticalCurvesAndStructuralRoles) {
  const VkHvDatabasePtr db = hvtest::readText(model(
      R"({"id": 30, "class": "familyInstance", "type": 121, "structuralType": "beam",
          "locationCurve": {"start": [0, 0, 10], "end": [12, 0, 10]}},
         {"id": 31, "class": "familyInstance", "type": 121, "structuralType": "brace",
          "locationCurve": {"start": [0, 0, 0], "through": [3, 0, 1], "end": [6, 0, 0]}},
         {"id": 32, "class": "familyInstance", "type": 121})"));
  const auto beam = element<VkHvFamilyInstance>(db, 30);
  // The roles come out as numbers: 0 for none given, 1 for a beam, 2 for a brace.
  EXPECT_EQ(beam->getBaseStructType(), 1);
  ASSERT_TRUE(beam->getCurveDriver());
  const VkHvGCurvePtr line = beam->getCurveDriver()->getCurve();
  // The form of locationCurve picks the class of the curve: start and end alone make a line, while
  // a "through" point between them, as in the brace, makes an arc.
  EXPECT_EQ(line->isA(), VkHvGLine::desc());
  EXPECT_TRUE(line->getEndPoint(1).isEqualTo({12, 0, 10}));
  const auto brace = element<VkHvFamilyInstance>(db, 31);
  EXPECT_EQ(brace->getBaseStructType(), 2);
  EXPECT_EQ(brace->getCurveDriver()->getCurve()->isA(), VkHvGArc::desc());
  const auto free = element<VkHvFamilyInstance>(db, 32);
  EXPECT_EQ(free->getBaseStructType(), 0);
  // Without a locationCurve there is no driver at all, so it has to be tested for null before its
  // curve is asked for.
  EXPECT_FALSE(free->getCurveDriver());
}

TEST(HvHostSketch, IsTheHostsExtrusionHelperCell) {
  // Loop points are given in the axes of the sketch: with xAxis along x and yAxis along z, a point
  // (u, v) lands at (u, 0, v). The first loop is the outline, 10 by 8, and the second an opening
  // from (2, 1) to (4, 3).
  const std::string sketch = R"("sketch": {"origin": [0, 0, 0], "xAxis": [1, 0, 0], "yAxis": [0, 0, 1],
      "loops": [[[0, 0], [10, 0], [10, 8], [0, 8], [0, 0]], [[2, 1], [4, 1], [4, 3], [2, 3], [2, 1]]]})";
  const VkHvDatabasePtr db = hvtest::readText(
      model(wall(10, "[0, 0, 0]", "[10, 0, 0]", sketch) + ", " +
            wall(11, "[0, 5, 0]", "[10, 5, 0]",
                 R"("sketch": {"complete": false, "loops": [[[0, 0], [1, 0], [1, 1], [0, 0]]]})") +
            ", " + wall(12, "[0, 9, 0]", "[10, 9, 0]")));
  const auto cell = VkHvElementExtrusionHelper::cast(
      element<VkHvVWall>(db, 10)->getUniqueCell(VkHvElementExtrusionHelper::desc()).get());
  ASSERT_TRUE(cell);
  // A sketch that says nothing about "complete" counts as complete; wall 11 below says false and
  // must keep it.
  EXPECT_TRUE(cell->getIsComplete());
  ASSERT_EQ(cell->getCurveLoops().size(), 2u);
  // The opening loop stands in the wall's vertical plane, in model coordinates.
  VkGeExtents3d box;
  cell->getCurveLoops()[1]->getExtents(box);
  // The opening's corners (2, 1) and (4, 3) become (2, 0, 1) and (4, 0, 3). The box is flat in y
  // because the sketch lies in one plane.
  EXPECT_TRUE(box.isEqualTo(VkGeExtents3d({2, 0, 1}, {4, 0, 3})));
  const auto unfinished =
      VkHvExtrusionHelper::cast(element<VkHvVWall>(db, 11)->getUniqueCell(VkHvExtrusionHelper::desc()).get());
  ASSERT_TRUE(unfinished);
  EXPECT_FALSE(unfinished->getIsComplete());
  // The broadest cell class is asked for, so a cell of another kind would also fail this: a wall
  // without a sketch carries none.
  EXPECT_FALSE(element<VkHvVWall>(db, 12)->getUniqueCell(VkHvCell::desc()));
}

TEST(HvCuts, CuttingElementsGiveTheirSolidsInModelCoordinates) {
  const VkHvDatabasePtr db = hvtest::readText(
      model(wall(10, "[0, 0, 0]", "[10, 0, 0]") + ", " + wall(11, "[0, 5, 0]", "[10, 5, 0]") +
            R"(, {"id": 30, "class": "familyInstance", "type": 111, "origin": [5, -0.5, 1], "cuts": [10]},
         {"id": 40, "class": "floor", "level": 1, "geometry": [{"kind": "extrusion",
           "loops": [[[0, 0], [10, 0], [10, 5], [0, 5], [0, 0]], [[6, 1], [7, 1], [7, 2], [6, 2], [6, 1]]], "depth": 1}]},
         {"id": 41, "class": "floor", "level": 1, "geometry": [{"kind": "extrusion", "origin": [0, 0, 10],
           "loops": [[[0, 0], [10, 0], [10, 5], [0, 5], [0, 0]], [[6, 1], [7, 1], [7, 2], [6, 2], [6, 1]]], "depth": 1}]},
         {"id": 50, "class": "opening", "host": 40, "cuts": [40, 41], "geometry": [{"kind": "extrusion",
           "loops": [[[6, 1], [7, 1], [7, 2], [6, 2], [6, 1]]], "depth": 11}]})"));
  // Each entry pairs the id of a cutting element with the solids it takes away. The link is
  // written on the cutter, under "cuts", but is asked of the host.
  const auto wallCuts = VkHvExportUtils::getOpeningSolids(*element<VkHvElement>(db, 10));
  ASSERT_EQ(wallCuts.size(), 1u);
  EXPECT_EQ(wallCuts[0].first, db->getObjectId(30, true));
  ASSERT_EQ(wallCuts[0].second.size(), 1u);
  // The void is a unit cube in the family's own coordinates. The instance's origin (5, -0.5, 1)
  // moves it to (5, -0.5, 1) to (6, 0.5, 2), just through the wall, which is 1 ft thick about y =
  // 0.
  EXPECT_TRUE(wallCuts[0].second[0]->getBoundingBox().isEqualTo(VkGeExtents3d({5, -0.5, 1}, {6, 0.5, 2})));
  // The void shows nothing of its own.
  const VkHvGElementPtr shown = element<VkHvElement>(db, 30)->getGeometry(VkHvGeometryOptions());
  // Either answer will do: no geometry at all, or geometry whose box has no valid extents.
  EXPECT_FALSE(shown && shown->getGeomBBox().isValidExtents());
  // A shaft cuts both slabs with the solid it shows.
  for (const VkHvHandle slab : {40, 41}) {
    const auto slabCuts = VkHvExportUtils::getOpeningSolids(*element<VkHvElement>(db, slab));
    ASSERT_EQ(slabCuts.size(), 1u) << slab;
    EXPECT_EQ(slabCuts[0].first, db->getObjectId(50, true));
    // The solid is given whole and not clipped to the slab: both slabs get the box from z = 0 to
    // 11, though slab 40 fills only 0 to 1 and slab 41 only 10 to 11.
    EXPECT_TRUE(slabCuts[0].second[0]->getBoundingBox().isEqualTo(VkGeExtents3d({6, 1, 0}, {7, 2, 11})));
  }
  EXPECT_TRUE(VkHvExportUtils::getOpeningSolids(*element<VkHvElement>(db, 11)).empty());
  // Element 30 cuts a wall but is not cut itself, and the question has an empty answer for it
  // instead of an error.
  EXPECT_TRUE(VkHvExportUtils::getOpeningSolids(*element<VkHvElement>(db, 30)).empty()) << "not a host";
}

TEST(HvCurtainGrids, RoofsAndSystemsCarryThem) {
  const VkHvDatabasePtr db = hvtest::readText(model(
      R"({"id": 30, "class": "familyInstance", "type": 121}, {"id": 31, "class": "curtainGridLine"},
         {"id": 32, "class": "wall", "type": 101},
         {"id": 40, "class": "roof", "level": 1, "curtainGrid": {"panels": [30, 32], "mullions": [31]}},
         {"id": 41, "class": "curtainSystem", "level": 1, "curtainGrid": {"panels": [30]}})"));
  const auto roof = element<VkHvHostObj>(db, 40);
  // One curtainGrid in the file makes one driver, which carries both the panels and the mullions.
  ASSERT_EQ(roof->getHostObjMiscData()->getCGDrivers().size(), 1u);
  const VkHvCGDriver& driver = roof->getHostObjMiscData()->getCGDrivers()[0];
  ASSERT_EQ(driver.getCurtainGrid()->getPanelIds().size(), 2u);
  // The panels keep the file's order, and a wall may serve as a panel beside family instances.
  EXPECT_EQ(driver.getCurtainGrid()->getPanelIds()[1], db->getObjectId(32, true));
  // Mullions are kept by element id, not by position, so the line is looked up by its id.
  EXPECT_EQ(driver.getMullionData()->getMullionsById().count(db->getObjectId(31, true)), 1u);
  EXPECT_EQ(element<VkHvHostObj>(db, 41)->getHostObjMiscData()->getCGDrivers().size(), 1u);
}

// Adds up the volumes of the geometry's nodes and fails the test for a node that is not a solid or
// has no volume to give. Such a node adds 0, so the sum still compares.
double volumeOfOnlySolid(const VkHvDatabasePtr& db, VkHvHandle id) {
  const VkHvGElementPtr geometry = element<VkHvElement>(db, id)->getGeometry(VkHvGeometryOptions());
  double total = 0.0;
  for (const VkHvGNodePtr& node : geometry->nodes()) {
    const auto solid = VkHvGeometry::cast(node.get());
    double volume = 0.0;
    // The null test has to come first: cast() answers null for a node of another class, and &&
    // then keeps computeVolume from being called on it.
    EXPECT_TRUE(solid && solid->computeVolume(volume) == eOk);
    total += volume;
  }
  return total;
}

TEST(HvCurvedGeometry, RevolutionsSplinesAndSweepsAlongArcs) {
  constexpr double kPi = std::numbers::pi;
  const VkHvDatabasePtr db = hvtest::readText(model(
      // A 1 x 1 square 2 to 3 from the axis, turned by a half turn: Pappus.
      R"({"id": 30, "class": "roof", "level": 1, "geometry": [{"kind": "revolution",
          "loops": [[[2, 0], [3, 0], [3, 1], [2, 1], [2, 0]]], "axisPoint": [0, 0], "axisDirection": [0, 1],
          "angle": 180}]},
         {"id": 31, "class": "roof", "level": 1, "geometry": [{"kind": "extrusion",
          "loops": [[[0, 0], [2, 0], {"spline": {"points": [[1, 2], [0, 0]], "degree": 2}}]], "depth": 3}]},
         {"id": 32, "class": "roof", "level": 1, "geometry": [{"kind": "sweep",
          "profile": [[[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, 0.5], [-0.5, -0.5]]],
          "path": [[0, -5, 0], {"arcThrough": [5, 0, 0], "to": [0, 5, 0]}]}]})"));
  // The square has area 1 and its centre is 2.5 from the axis. A half turn carries that centre
  // over pi * 2.5, which is the volume, about 7.854.
  EXPECT_NEAR(volumeOfOnlySolid(db, 30), kPi * 2.5 * 1.0, 1e-6);
  // Under the parabola of the quadratic spline through (0, 0), (1, 2), (2, 0): 4/3.
  EXPECT_NEAR(volumeOfOnlySolid(db, 31), 4.0 / 3.0 * 3.0, 1e-6);
  // A unit square carried half round a circle of radius 5.
  EXPECT_NEAR(volumeOfOnlySolid(db, 32), kPi * 5.0, 1e-6);
}

TEST(HvElementLinks, RefusalsNameThePathAndTheReason) {
  const std::string arcWall = R"({"id": 10, "class": "wall", "type": 101,
      "locationLine": {"start": [0, 0, 0], "through": [5, 2, 0], "end": [10, 0, 0]}, "joins": {"end": {"wall": 11}}})";
  // Puts a spline into a floor loop after the point (2, 0). That point is the first control point,
  // so the two points in each body make three. This sets the limits used below: three weights are
  // needed, the degree may be at most 2, and six knots are the right number for degree 2.
  const auto withSpline = [](const std::string& body) {
    return model(
        R"({"id": 10, "class": "floor", "geometry": [{"kind": "extrusion", "loops": [[[0, 0], [2, 0], {"spline": )" +
        body + R"(}, [0, 0]]], "depth": 1}]})");
  };
  // Each file breaks one rule. Two cases need their numbers: the revolution's square has an edge
  // on the axis itself, so even touching is refused; the sweep's arc has radius 1 while its
  // profile reaches 2 to each side, past the centre of the arc, and so meets the same rule with
  // the path named as the place.
  const struct {
    const char* what;
    std::string file;
    // Looked for as a part of the description, so a case may give only the end of the path, as the
    // spline cases do.
    const char* message;
  } cases[] = {
      {"a join of an arc wall", model(arcWall + ", " + wall(11, "[10, -5, 0]", "[10, 5, 0]")),
       "elements[0].joins: a join needs a straight location line"},
      {"a join with no wall",
       model(wall(10, "[0, 0, 0]", "[10, 0, 0]", R"("joins": {"end": {"wall": 20}})") +
             R"(, {"id": 20, "class": "floor"})"),
       "elements[0].joins.end.wall: not a wall"},
      {"a wall joining itself",
       model(wall(10, "[0, 0, 0]", "[10, 0, 0]", R"("joins": {"start": {"wall": 10}})")),
       "elements[0].joins.start.wall: a wall does not join itself"},
      {"an unknown reach",
       model(wall(10, "[0, 0, 0]", "[10, 0, 0]", R"("joins": {"end": {"wall": 11, "reach": "over"}})") +
             ", " + wall(11, "[10, -5, 0]", "[10, 5, 0]")),
       "elements[0].joins.end.reach: unknown value \"over\""},
      {"an unknown wall kind", model(wall(10, "[0, 0, 0]", "[1, 0, 0]", R"("kind": "stacked")")),
       "elements[0].kind: unknown value \"stacked\""},
      {"a stacked wall of a floor",
       model(R"({"id": 20, "class": "stackedWall", "members": [21]}, {"id": 21, "class": "floor"})"),
       "elements[0].members[0]: not a wall"},
      {"a wall in two stacks",
       model(wall(10, "[0, 0, 0]", "[1, 0, 0]") + R"(, {"id": 20, "class": "stackedWall", "members": [10]},
               {"id": 21, "class": "stackedWall", "members": [10]})"),
       "elements[2].members[0]: the wall is a member of another stacked wall"},
      {"a cut of no host", model(R"({"id": 30, "class": "familyInstance", "type": 111, "cuts": [31]},
                                   {"id": 31, "class": "familyInstance", "type": 111})"),
       "elements[0].cuts[0]: not a host object"},
      {"a host cutting itself", model(R"({"id": 40, "class": "floor", "cuts": [40]})"),
       "elements[0].cuts[0]: an element does not cut itself"},
      {"an unknown structural role",
       model(R"({"id": 30, "class": "familyInstance", "type": 121, "structuralType": "truss"})"),
       "elements[0].structuralType: unknown value \"truss\""},
      {"a mullion that is a wall",
       model(wall(10, "[0, 0, 0]", "[1, 0, 0]") +
             R"(, {"id": 40, "class": "roof", "curtainGrid": {"panels": [], "mullions": [10]}})"),
       "elements[1].curtainGrid.mullions[0]: a mullion is a family instance or a curtain grid line"},
      {"a spline with a weight short", withSpline(R"({"points": [[1, 1], [0, 0.5]], "weights": [1, 1]})"),
       "spline.weights: one weight per control point (3, the point before included)"},
      {"a spline of too high a degree", withSpline(R"({"points": [[1, 1], [0, 0.5]], "degree": 3})"),
       "spline.degree: must be from 1 to 2"},
      {"a spline whose knots leave its ends",
       withSpline(R"({"points": [[1, 1], [0, 0.5]], "degree": 2, "knots": [0, 1, 2, 3, 4, 5]})"),
       "spline.knots: the spline does not run from the point before it to its last point"},
      {"a revolution touching its axis",
       model(R"({"id": 30, "class": "roof", "geometry": [{"kind": "revolution",
         "loops": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]], "axisPoint": [0, 0], "axisDirection": [0, 1], "angle": 90}]})"),
       "elements[0].geometry[0]: the profile of a revolution must lie on one side of its axis"},
      {"a sweep too wide for its arc", model(R"({"id": 30, "class": "roof", "geometry": [{"kind": "sweep",
         "profile": [[[-2, -0.5], [2, -0.5], [2, 0.5], [-2, 0.5], [-2, -0.5]]],
         "path": [[0, -1, 0], {"arcThrough": [1, 0, 0], "to": [0, 1, 0]}]}]})"),
       "elements[0].geometry[0].path: the profile of a revolution must lie on one side of its axis"},
      {"a spline in a path", model(R"({"id": 30, "class": "roof", "geometry": [{"kind": "sweep",
         "profile": [[[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, 0.5], [-0.5, -0.5]]],
         "path": [[0, 0, 0], {"spline": {"points": [[1, 1, 0], [2, 0, 0]]}}]}]})"),
       "elements[0].geometry[0].path[1]: a path is made of points and arcs"},
  };
  for (const auto& c : cases) {
    // Reading has to throw for each case. If it returns, ADD_FAILURE records that and the loop
    // goes on, so one run reports all the cases that went wrong. Only VkError is caught; an
    // exception of another type ends the test.
    try {
      hvtest::readText(c.file);
      ADD_FAILURE() << c.what << ": the file was read";
    } catch (const VkError& e) {
      const std::string message = e.description().toUtf8();
      // The whole text is printed on a mismatch, since a file may have been refused for a reason
      // other than the one the case is about.
      EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
  }
}

}  // namespace
