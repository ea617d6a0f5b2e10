/*
 * Checks where exported elements are placed: which level they belong to, which placement theirs is
 * relative to, and how model points turn into coordinates of that placement. The tests go from the
 * choice of a level through ElementPlacement to the matrices read back from written placements and
 * the scopes for extrusion bodies. ElementPlacement and TransformScope put their transforms on the
 * static TransformStack while they live, so several tests use inner blocks and then check that the
 * stack is empty. Model lengths are in feet and written ones in metres, hence the factor 0.3048.
 */
#include <gtest/gtest.h>

#include <string>

#include "hv/vk_hv_database.h"
#include "ifc/creators_geometry.h"
#include "ifc/placement_attributes.h"
#include "ifc/snapped_geometry.h"
#include "ifc/transform_stack.h"
#include "placement/container_override.h"
#include "placement/element_placement.h"
#include "placement/placement_matrices.h"
#include "placement/transform_scope.h"
#include "run/export_state.h"
#include "src/structure/structure_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::modelText;
using WQ_IFCEXPORT::testing::StructureRun;

namespace {

// A box of 1 m whose bottom is at z (metres).
std::string boxAt(int id, double z, const std::string& more = "") {
  // %.17g writes enough digits for the same double to be read back, so a bottom of 2.95 stays
  // exactly what the case says. The loop repeats its first point to close itself. The argument
  // more follows the geometry array and must begin with a comma.
  return VkAnsiString::formatted(R"({"id": %d, "class": "directShape", "geometry": [{"kind": "extrusion",
      "origin": [0, 0, %.17g], "loops": [[[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]]], "depth": 1}]%s})",
                                 id, z, more.c_str())
      .str();
}

// Levels 1 (storey at 0 m), 2 (plain, 1 m), 3 (storey, 3 m) and 4 (plain,
// below every storey), metres shown in metres, and the elements given.
class PlacementRun : public StructureRun {
 public:
  // The argument elements is the inside of the array, with commas between objects, while more
  // follows the closing bracket as further members of the model.
  explicit PlacementRun(const std::string& elements, const std::string& more = "")
      : StructureRun(modelText(R"(, "project": {"displayUnits": {"length": "meters"}},
          "parameters": [{"id": 90, "name": "OverrideElementContainer", "storage": "text"},
                         {"id": 91, "name": "IfcSpatialContainer", "storage": "text"}],
          "levels": [{"id": 1, "name": "Ground", "elevation": 0},
                     {"id": 2, "name": "Mezzanine", "elevation": 1, "buildingStorey": false},
                     {"id": 3, "name": "Upper", "elevation": 3},
                     {"id": 4, "name": "Basement", "elevation": -3, "buildingStorey": false}],
          "views": [{"id": 50, "name": "G", "kind": "floorPlan", "level": 1},
                    {"id": 51, "name": "M", "kind": "floorPlan", "level": 2},
                    {"id": 52, "name": "U", "kind": "floorPlan", "level": 3},
                    {"id": 53, "name": "B", "kind": "floorPlan", "level": 4}],
          "elements": [)" + elements +
                               "]" + more)) {
    // setUp runs inside the constructor, unlike in GeoRun, so the file version has to be set here;
    // a test that gets the object is already past that point.
    options().m_FileVersion = 10;
    setUp();
  }
  VkHvElementPtr element(VkHvHandle id) { return database().getObjectId(id, false).openAs<VkHvElement>(); }
  VkHvObjectId levelId(VkHvHandle id) { return database().getObjectId(id, false); }
  // The result of findLevelInfo is used at once, so the level asked for must have a record in the
  // registry.
  VkDAIObjectId storeyPlacement(VkHvHandle level) {
    return getLevelRegistry().findLevelInfo(levelId(level))->getStoreyPlacement();
  }
};

// The level is passed in, so no search by height takes place and the element's own box does not
// decide the storey.
TEST(ElementPlacement, OnAGivenLevelIsRelativeToItsStoreyAndLowersEveryPoint) {
  PlacementRun run(boxAt(10, 3.5));
  {
    const ElementPlacement placement(run.model(), *run.element(10), nullptr, nullptr, run.levelId(3));
    EXPECT_EQ(getPlacementRelTo(placement.placement), run.storeyPlacement(3));
    // The elevation is kept in model units: 3 m are about 9.84 ft.
    EXPECT_NEAR(placement.elevation, 3 / 0.3048, 1e-12);
    // The point is 3.5 m up. The stack lowers it by the storey's 3 m and converts it to metres,
    // which leaves 0.5.
    const VkGePoint3d p = TransformStack::transformPoint(VkGePoint3d(0, 0, 3.5 / 0.3048));
    EXPECT_NEAR(p.z, 0.5, 1e-12);
  }
  EXPECT_TRUE(TransformStack::isEmpty());
}

// The bottom is in metres, as in the model text, and level is the handle of the level expected.
struct SearchCase {
  const char* name;
  double bottom;
  int level;
};

class LevelSearchTest : public ::testing::TestWithParam<SearchCase> {};

// A bottom slightly under a storey still belongs to it: 2.95 m is 5 cm below Upper at 3 m and
// gives level 3, while 2.85 m is 15 cm below and gives level 2. At 40 m the topmost storey takes
// the element, and at -10 m, under all the levels, the search falls back to level 2.
TEST_P(LevelSearchTest, AnElementWithoutLevelTakesTheLevelWhoseBandHoldsItsBottom) {
  PlacementRun run(boxAt(10, GetParam().bottom));
  const ElementPlacement placement = ElementPlacement::fromElement(run.model(), *run.element(10));
  EXPECT_EQ(placement.levelId.getHandle(), GetParam().level);
}

// Level 2 repeats the record of level 1 and has the higher id, so it wins
// wherever both bands hold the bottom.
INSTANTIATE_TEST_SUITE_P(Bottoms, LevelSearchTest,
                         ::testing::Values(SearchCase{"JustBelowUpper", 2.95, 3},
                                           SearchCase{"WellBelowUpper", 2.85, 2},
                                           SearchCase{"OnGround", 0.5, 2}, SearchCase{"HighUp", 40.0, 3},
                                           SearchCase{"Deep", -10.0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ElementPlacement, AnElementWithoutBoxOrLevelTakesTheLowestLevel) {
  PlacementRun run(R"({"id": 10, "class": "directShape"})");
  // Basement lies lower, at -3 m, but is a plain level with no storey beneath it and is not
  // chosen. Of levels 1 and 2, which share a record, the higher id wins here as well.
  EXPECT_EQ(ElementPlacement::fromElement(run.model(), *run.element(10)).levelId.getHandle(), 2);
}

TEST(ElementPlacement, AWorldTransformPlacesTheElementInItsOwnSystem) {
  PlacementRun run(boxAt(10, 0));
  // The element's system is turned by 90 degrees about z, so its x axis runs along the model's y.
  // Its origin lies 10 ft along x and 1 ft above Upper.
  VkGeMatrix3d world;
  world.setCoordSystem(VkGePoint3d(10, 0, 3 / 0.3048 + 1), VkGeVector3d(0, 1, 0), VkGeVector3d(-1, 0, 0),
                       VkGeVector3d(0, 0, 1));
  const ElementPlacement placement(run.model(), *run.element(10), nullptr, &world, run.levelId(3));
  const VkDAIObjectId axes = getRelativePlacement(placement.placement);
  // 10 ft are 3.048 m. The height is counted from the storey, so of the whole z only the 1 ft
  // above Upper remains, 0.3048 m.
  EXPECT_TRUE(getIfcPointCoordinates(run.ref(axes, "Location")).isEqualTo(VkGePoint3d(3.048, 0, 0.3048)));
  EXPECT_TRUE(getIfcDirectionRatios(run.ref(axes, "RefDirection")).isEqualTo(VkGeVector3d(0, 1, 0)));
  // A point of the model lands in the element's system: the transform undone.
  const VkGePoint3d p = TransformStack::transformPoint(VkGePoint3d(10, 2, 3 / 0.3048 + 1));
  // The point lies 2 ft from the origin along the model's y, which is the element's own x, so it
  // arrives at 0.6096 m on that axis.
  EXPECT_TRUE(p.isEqualTo(VkGePoint3d(2 * 0.3048, 0, 0), VkGeTol(1e-9, 1e-9)));
}

TEST(ElementPlacement, TheSiteOrFacilityAsContainerPlacesWithoutParentAndAStoreyByTheOverride) {
  PlacementRun run(boxAt(10, 0, R"(, "parameters": {"OverrideElementContainer": "upper"})"));
  {
    // No level is given, so the container decides. The facility is no storey: the placement gets
    // neither a level nor a parent.
    const ElementPlacement placement = ElementPlacement::fromLevelOrContainer(
        run.model(), *run.element(10), nullptr, nullptr, VkHvObjectId(), getFacilityInstance());
    EXPECT_TRUE(placement.levelId.isNull());
    EXPECT_TRUE(getPlacementRelTo(placement.placement).isNull());
  }
  VkDAIObjectId container;
  // The parameter says upper and the level is called Upper, so the names are compared without
  // regard to case. The call gives the level as its result and the storey instance through its
  // second argument, which is then used as the container.
  const VkHvObjectId level = getSpatialContainerOverride(*run.element(10), container);
  EXPECT_EQ(level.getHandle(), 3);
  const ElementPlacement placement = ElementPlacement::fromLevelOrContainer(
      run.model(), *run.element(10), nullptr, nullptr, VkHvObjectId(), container);
  EXPECT_EQ(placement.levelId.getHandle(), 3);
  EXPECT_EQ(getPlacementRelTo(placement.placement), run.storeyPlacement(3));
}

TEST(ElementPlacement, WithoutLevelsThePlacementHasNoParent) {
  StructureRun run(modelText(R"(, "elements": [)" + boxAt(10, 0) + "]"));
  run.options().m_FileVersion = 10;
  run.setUp();
  const auto element = run.database().getObjectId(10, false).openAs<VkHvElement>();
  const ElementPlacement placement = ElementPlacement::fromElement(run.model(), *element);
  EXPECT_TRUE(placement.levelId.isNull());
  EXPECT_TRUE(getPlacementRelTo(placement.placement).isNull());
  // Without a level there is nothing to subtract, so the product of the stack is the identity.
  EXPECT_TRUE(TransformStack::product().isEqualTo(VkGeMatrix3d()));
}

TEST(ElementPlacement, FindsTheLevelAtAnOffsetElevation) {
  PlacementRun run(boxAt(10, 0));
  const ElementPlacement placement(run.model(), *run.element(10), nullptr, nullptr, run.levelId(1));
  VkDAIObjectId storeyPlacement;
  double above = 0.0;
  // 20 ft is higher than the last level, so Upper at about 9.84 ft is found, and the rest of about
  // 10.16 ft is returned as the height above it.
  const VkLevelInfoPtr upper = placement.findLevelAtElevation(20.0, 1.0, storeyPlacement, above);
  ASSERT_TRUE(upper);
  EXPECT_EQ(storeyPlacement, run.storeyPlacement(3));
  EXPECT_NEAR(above, 20.0 - 3 / 0.3048, 1e-12);
  // -20 ft lies under the levels. Unlike the search for an element's level, this one has no
  // fallback: it returns null and also clears the placement that the call before had filled in.
  EXPECT_FALSE(placement.findLevelAtElevation(-20.0, 1.0, storeyPlacement, above));
  EXPECT_TRUE(storeyPlacement.isNull());
}

// The parameters are pasted into the element's JSON behind its geometry, so they begin with a
// comma. A level of 0 stands for a null id and the container none for a null instance.
struct OverrideCase {
  const char* name;
  const char* parameters;
  int level;
  const char* container;
};

class OverrideTest : public ::testing::TestWithParam<OverrideCase> {};

TEST_P(OverrideTest, TheParameterNamesTheContainer) {
  PlacementRun run(boxAt(10, 0, GetParam().parameters));
  VkDAIObjectId container;
  EXPECT_EQ(getSpatialContainerOverride(*run.element(10), container).getHandle(), GetParam().level);
  const std::string entity = container.isNull() ? "none" : run.entityName(container);
  EXPECT_EQ(entity, GetParam().container);
}

// Entity and level names match in either case, but a leading blank makes IFCBUILDING unknown.
// Mezzanine, a plain level, is returned itself, together with the storey that carries it; Basement
// has no such storey and comes back without a container. An empty OverrideElementContainer still
// counts as given, so the IfcSpatialContainer beside it, which names Upper, is not used.
INSTANTIATE_TEST_SUITE_P(
    Values, OverrideTest,
    ::testing::Values(
        OverrideCase{"Building", R"(, "parameters": {"OverrideElementContainer": "IfcBuilding"})", 0,
                     "IfcBuilding"},
        OverrideCase{"SiteNotYetMade", R"(, "parameters": {"OverrideElementContainer": "ifcsite"})", 0,
                     "none"},
        OverrideCase{"Blanks", R"(, "parameters": {"OverrideElementContainer": " IFCBUILDING"})", 0, "none"},
        OverrideCase{"Level", R"(, "parameters": {"IfcSpatialContainer": "GROUND"})", 1, "IfcBuildingStorey"},
        OverrideCase{"PlainLevel", R"(, "parameters": {"IfcSpatialContainer": "Mezzanine"})", 2,
                     "IfcBuildingStorey"},
        OverrideCase{"BelowEveryStorey", R"(, "parameters": {"IfcSpatialContainer": "Basement"})", 4, "none"},
        OverrideCase{"EmptyOverrideHides",
                     R"(, "parameters": {"OverrideElementContainer": "", "IfcSpatialContainer": "Upper"})", 0,
                     "none"},
        OverrideCase{"Unknown", R"(, "parameters": {"OverrideElementContainer": "Roof"})", 0, "none"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlacementMatrices, ReadPlacementsAsIfcDerivesTheirAxes) {
  PlacementRun run(boxAt(10, 0));
  VkDAI::Model* m = run.model();
  // A point with two coordinates is read with z as 0.
  const VkDAIObjectId twoD = createIfcCartesianPoint(m, {1.0, 2.0});
  EXPECT_TRUE(getIfcPointCoordinates(twoD).isEqualTo(VkGePoint3d(1, 2, 0)));
  // The origin is the same (5, 0, 0) each time and there is no parent, so differences between the
  // matrices come from the two directions alone.
  const auto placementWith = [&](const VkArray<double>& axis, const VkArray<double>& ref) {
    const VkDAIObjectId axes =
        createIfcAxis2Placement3D(m, createIfcCartesianPoint(m, {5.0, 0.0, 0.0}), createIfcDirection(m, axis),
                                  createIfcDirection(m, ref));
    return createIfcLocalPlacement(m, VkDAIObjectId(), axes);
  };
  // The direction (1, 0, 1) is not perpendicular to z. Taking away its part along z leaves (1, 0,
  // 0) as the x axis, and y is then z cross x, (0, 1, 0).
  const VkGeMatrix3d tilted = getPlacementInstanceMatrix(placementWith({0, 0, 1}, {1, 0, 1}));
  EXPECT_TRUE(tilted.getCsXAxis().isEqualTo(VkGeVector3d::kXAxis));
  EXPECT_TRUE(tilted.getCsYAxis().isEqualTo(VkGeVector3d::kYAxis));
  EXPECT_TRUE(tilted.getCsOrigin().isEqualTo(VkGePoint3d(5, 0, 0)));
  // Neither pair defines a system: the first has a z axis of length zero, and in the second the x
  // direction is parallel to z, so nothing is left once its z part is removed. The reader has to
  // replace them with perpendicular unit axes; the test leaves open which ones.
  for (const auto& [axis, ref] : {std::pair<VkArray<double>, VkArray<double>>{{0, 0, 0}, {1, 0, 0}},
                                  std::pair<VkArray<double>, VkArray<double>>{{0, 0, 1}, {0, 0, 2}}}) {
    const VkGeMatrix3d m3 = getPlacementInstanceMatrix(placementWith(axis, ref));
    EXPECT_TRUE(m3.getCsZAxis().isUnitLength() && m3.getCsXAxis().isUnitLength());
    EXPECT_TRUE(m3.getCsXAxis().isPerpendicularTo(m3.getCsZAxis()));
  }
  const VkDAIObjectId flat =
      createIfcLocalPlacement(m, VkDAIObjectId(), createIfcAxis2Placement2D(m, twoD, VkDAIObjectId()));
  // A two-dimensional axis placement is read as the identity, so its location (1, 2) has no
  // effect.
  EXPECT_TRUE(getPlacementInstanceMatrix(flat).isEqualTo(VkGeMatrix3d()));
}

TEST(PlacementMatrices, ChainsStopAtTheSiteAndConvertToModelUnits) {
  PlacementRun run(boxAt(10, 0));
  VkDAI::Model* m = run.model();
  // These offsets are in metres. 3.048 m are exactly 10 ft, which gives a round figure in the
  // check in model units.
  const VkGePoint3d one(1, 0, 0), two(0, 2, 0), three(0, 0, 3.048);
  // The outermost placement has no parent, so a walk up the chain ends here. Its own offset still
  // counts: the absolute origin below has the 1 from this point as its x.
  const VkDAIObjectId site = createLocalPlacementAt(m, VkDAIObjectId(), &one, nullptr, nullptr);
  const VkDAIObjectId building = createLocalPlacementAt(m, site, &two, nullptr, nullptr);
  const VkDAIObjectId element = createLocalPlacementAt(m, building, &three, nullptr, nullptr);
  EXPECT_TRUE(getAbsolutePlacementMatrix(element).getCsOrigin().isEqualTo(VkGePoint3d(1, 2, 3.048)));
  EXPECT_TRUE(getComputedPlacementMatrix(element).getCsOrigin().isEqualTo(VkGePoint3d(1, 2, 3.048)));
  // The division by 0.3048 rounds, so this comparison needs a wider tolerance of its own.
  EXPECT_TRUE(getPlacementMatrixInModelUnits(element).getCsOrigin().isEqualTo(
      VkGePoint3d(1 / 0.3048, 2 / 0.3048, 10), VkGeTol(1e-9, 1e-9)));
  // A placement relative to itself is the identity. A null reference gives the identity too, not
  // the absolute matrix.
  EXPECT_TRUE(getPlacementMatrixRelativeTo(element, element).isEqualTo(VkGeMatrix3d()));
  EXPECT_TRUE(getPlacementMatrixRelativeTo(element, VkDAIObjectId()).isEqualTo(VkGeMatrix3d()));
  // The site's 1 m along x drops out, and only the offsets of the building and the element remain.
  EXPECT_TRUE(getPlacementMatrixRelativeTo(element, site).getCsOrigin().isEqualTo(VkGePoint3d(0, 2, 3.048)));
}

TEST(TransformScope, PushesOnceAndKeepsATiltedZAxis) {
  PlacementRun run(boxAt(10, 0));
  {
    TransformScope scope;
    // The two directions are the x and y axes. Their cross product, (0, 1, 0) x (0, 0, 1), is (1,
    // 0, 0), so z lies flat, and the call that follows must leave it so.
    scope.pushCoordinateSystem(VkGePoint3d(), VkGeVector3d(0, 1, 0), VkGeVector3d(0, 0, 1));
    scope.pushMatrix(VkGeMatrix3d());
    EXPECT_TRUE(TransformStack::product().getCsZAxis().isEqualTo(VkGeVector3d(1, 0, 0)));
  }
  // If the second call had put another transform on the stack and the scope took off just one, an
  // entry would remain here.
  EXPECT_TRUE(TransformStack::isEmpty());
}

TEST(TransformScope, MovesAnExtrusionBodyToTheCornerOfItsBox) {
  PlacementRun run(boxAt(10, 0));
  const ElementPlacement placement(run.model(), *run.element(10), nullptr, nullptr, run.levelId(1));
  const VkGeExtents3d box(VkGePoint3d(2, 3, 4), VkGePoint3d(5, 6, 7));
  for (const bool vertical : {true, false}) {
    const ExtrusionDataPtr data = makeExtrusionCreationData();
    data->setLocalPlacement(placement.placement);
    // The flag is cleared because the placement belongs to the element, not to the record. The
    // update below then has to create one for the record, and it sets the flag again.
    data->setHasLocalPlacement(false);
    data->setAllowVerticalOffset(vertical);
    VkGeVector3d offset;
    TransformScope scope;
    const VkGeMatrix3d corner = scope.pushExtrusionBoxPlacement(run.model(), box, data, offset);
    // The offset is the lower corner of the box negated, in feet, while the corner comes back in
    // metres: 2, 3 and 4 ft are 0.6096, 0.9144 and 1.2192 m. Without the vertical offset both keep
    // z at 0.
    EXPECT_TRUE(offset.isEqualTo(VkGeVector3d(-2, -3, vertical ? -4 : 0)));
    EXPECT_TRUE(corner.getCsOrigin().isEqualTo(VkGePoint3d(2 * 0.3048, 3 * 0.3048, vertical ? 4 * 0.3048 : 0),
                                               VkGeTol(1e-9, 1e-9)));
    scope.updateExtrusionPlacement(run.model(), box, data, corner.getCsOrigin(), offset);
    EXPECT_TRUE(data->hasLocalPlacement());
    // The new placement hangs below the one the record came with, so the shift to the corner is
    // added to the element's position.
    EXPECT_EQ(getPlacementRelTo(data->getLocalPlacement()), placement.placement);
  }
}

TEST(TransformScope, AnUnmovedRecordGetsACopyOfAPlacementNotItsOwn) {
  PlacementRun run(boxAt(10, 0));
  const ElementPlacement placement(run.model(), *run.element(10), nullptr, nullptr, run.levelId(1));
  const ExtrusionDataPtr data = makeExtrusionCreationData();
  data->setLocalPlacement(placement.placement);
  data->setHasLocalPlacement(false);
  TransformScope scope;
  // An empty box and a zero offset leave nothing to move, yet the record gets a placement instance
  // of its own. Changing the parent of one then leaves the other as it was.
  scope.updateExtrusionPlacement(run.model(), VkGeExtents3d(), data, VkGePoint3d(), VkGeVector3d());
  EXPECT_FALSE(data->getLocalPlacement() == placement.placement);
  // The copy refers to the same axes and the same parent, so it stands beside the element's
  // placement and not below it, as a moved one would.
  EXPECT_EQ(getRelativePlacement(data->getLocalPlacement()), getRelativePlacement(placement.placement));
  EXPECT_EQ(getPlacementRelTo(data->getLocalPlacement()), getPlacementRelTo(placement.placement));
}

}  // namespace
