/*
 * Builds small solids of known size in feet, hands them to the extrusion search and checks what
 * comes back: direction, depth, profile loops and the tree that nests holes in boundaries. The
 * cases go through the fixture's find, except the last one, which calls the search functions
 * directly with a scale of 1. A found depth is scaled to metres while its loops stay in feet, so
 * the two are compared in different units. The fixture's run holds the settings the search obeys,
 * so it has to exist before a search and be resolved again after an option changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/brep_extrusion.h"
#include "run/export_context.h"
#include "src/geometry/extrusion_shapes.h"
#include "src/geometry/geometry_run.h"

using namespace WQ_IFCEXPORT;
using namespace WQ_IFCEXPORT::testing;

namespace {

constexpr double kFeetToMetres = 0.3048;
constexpr double kPi = 3.141592653589793;
const VkGeVector3d X = VkGeVector3d::kXAxis, Y = VkGeVector3d::kYAxis, Z = VkGeVector3d::kZAxis;

// The index points into the loops of the same record, and children are the loops lying inside that
// one. So node(0, {node(1)}) is a boundary with one hole, while node(0), node(1) are two separate
// boundaries.
LoopTreeNode node(std::uint32_t index, VkArray<LoopTreeNode> children = {}) {
  return LoopTreeNode{index, children};
}

class BrepExtrusion : public ::testing::Test {
 protected:
  // Mask 0 leaves the search free, 4 keeps it to Z, 7 asks for X, Y and Z, and 8 keeps it to the
  // preferred vector, which the other masks here leave at its default. The node gets a default
  // placement, so results stay in the solid's own coordinates.
  VkArray<ExtrusionProfileData> find(const VkHvGeometryPtr& solid, std::uint32_t mask,
                                     const VkGeVector3d& preferred = VkGeVector3d()) {
    return findExtrusionInBrep(ExtrusionSearchOptions(mask, preferred, kFeetToMetres),
                               PlacedNode{VkHvGNodePtr(solid.get()), VkGeMatrix3d()});
  }
  // Keeps the order of the records, so comparing the result with a list checks the count, the
  // directions and their order at once.
  static VkArray<VkGeVector3d> directions(const VkArray<ExtrusionProfileData>& found) {
    VkArray<VkGeVector3d> result;
    for (const ExtrusionProfileData& record : found) result.append(record.getDirection());
    return result;
  }

  // Not passed to find, yet the search depends on it: changing its options and resolving changes
  // what find returns. Each test gets a fresh fixture, so such a change cannot leak into the next
  // test.
  GeometryRun m_run{8};
};

TEST_F(BrepExtrusion, AWallIsAPrismOfItsFootprintAlongZ) {
  const VkArray<ExtrusionProfileData> found = find(extrudedSolid({rectangleLoop(0, 0, 10, 0.3)}, Z, 3), 0);
  ASSERT_EQ(found.size(), 1u);
  const ExtrusionProfileData& wall = found[0];
  EXPECT_EQ(wall.getDirection(), Z);
  EXPECT_EQ(wall.getKind(), ExtrusionProfileData::kBrepExtrusion);
  EXPECT_NEAR(wall.getDepth(), 3 * kFeetToMetres, 1e-12);
  ASSERT_EQ(wall.getLoops().size(), 1u);
  EXPECT_EQ(wall.getLoopTree(), LoopTree({node(0)}));
  // The profile is the lower cap: its corners stand at height 0.
  const VkArray<VkGePoint3d> corners = wall.getLoops()[0]->getCurveLoopVtx();
  ASSERT_EQ(corners.size(), 4u);
  for (const VkGePoint3d& corner : corners) EXPECT_NEAR(corner.z, 0.0, 1e-12);
  // The loop is not scaled: 2 * (10 + 0.3) = 20.6 feet, while the depth above is 3 feet turned
  // into 0.9144 metres.
  EXPECT_NEAR(wall.getLoops()[0]->getExactLength(), 2 * 10.3, 1e-9);
}

TEST_F(BrepExtrusion, ABoxIsAPrismAlongEachAxisTheMaskAllows) {
  const VkArray<ExtrusionProfileData> found = find(extrudedSolid({rectangleLoop(0, 0, 10, 0.3)}, Z, 3), 7);
  EXPECT_EQ(directions(found), VkArray<VkGeVector3d>({X, Y, Z}));
  ASSERT_EQ(found.size(), 3u);
  // The depths follow the X, Y, Z order of the directions: the length 10, the thickness 0.3 and
  // the height 3.
  EXPECT_NEAR(found[0].getDepth(), 10 * kFeetToMetres, 1e-12);
  EXPECT_NEAR(found[1].getDepth(), 0.3 * kFeetToMetres, 1e-12);
  EXPECT_NEAR(found[2].getDepth(), 3 * kFeetToMetres, 1e-12);
}

TEST_F(BrepExtrusion, ASlabWithAHoleKeepsTheHoleInsideItsBoundary) {
  const VkArray<ExtrusionProfileData> found =
      find(extrudedSolid({rectangleLoop(0, 0, 6, 4), rectangleLoop(2, 1, 3, 2)}, Z, 0.25), 4);
  ASSERT_EQ(found.size(), 1u);
  ASSERT_EQ(found[0].getLoops().size(), 2u);
  EXPECT_EQ(found[0].getLoopTree(), LoopTree({node(0, {node(1)})}));
  // The lengths tell which loop is which: the 6 by 4 boundary measures 20 and the 1 by 1 hole
  // measures 4, so loop 0 must be the outer one, as the tree says.
  EXPECT_NEAR(found[0].getLoops()[0]->getExactLength(), 20.0, 1e-9);
  EXPECT_NEAR(found[0].getLoops()[1]->getExactLength(), 4.0, 1e-9);
  EXPECT_NEAR(found[0].getDepth(), 0.25 * kFeetToMetres, 1e-12);
}

TEST_F(BrepExtrusion, AWallWithAnOpeningCutIsAPrismOnlyAcrossTheOpening) {
  // The elevation in the XZ plane with a window, extruded through the wall's thickness.
  const VkBrProfileLoop elevation = polygonLoop({{0, 0, 0}, {10, 0, 0}, {10, 0, 3}, {0, 0, 3}});
  const VkBrProfileLoop window = polygonLoop({{4, 0, 1}, {5, 0, 1}, {5, 0, 2}, {4, 0, 2}});
  const VkArray<ExtrusionProfileData> found = find(extrudedSolid({elevation, window}, Y, 0.3), 7);
  // Along X and Z the wall's faces have the window in them.
  ASSERT_EQ(directions(found), VkArray<VkGeVector3d>({Y}));
  EXPECT_NEAR(found[0].getDepth(), 0.3 * kFeetToMetres, 1e-12);
  EXPECT_EQ(found[0].getLoopTree(), LoopTree({node(0, {node(1)})}));
}

TEST_F(BrepExtrusion, ACurvedWallTurnedAboutAHorizontalAxisIsAPrismAlongThatAxisOnly) {
  // The section runs from 5 to 5.3 away from the X axis and turns a quarter circle about it, so
  // each cut square to X is the same quarter ring, 10 feet long in X.
  const VkHvGeometryPtr arch =
      revolvedSolid({rectangleLoop(0, 5, 10, 5.3)}, VkGePoint3d::kOrigin, X, kPi / 2);
  const VkArray<ExtrusionProfileData> found = find(arch, 7);
  ASSERT_EQ(directions(found), VkArray<VkGeVector3d>({X}));
  EXPECT_NEAR(found[0].getDepth(), 10 * kFeetToMetres, 1e-12);
  // The profile keeps its arcs.
  int arcs = 0;
  for (const VkHvGCurvePtr& curve : found[0].getLoops()[0]->getCurves()) {
    if (curve->getCurveType() == VkGe::kCircArc3d) ++arcs;
  }
  // One arc of radius 5 and one of radius 5.3; the two ends of the quarter ring are straight.
  EXPECT_EQ(arcs, 2);
}

TEST_F(BrepExtrusion, AnObliqueExtrusionIsAPrismOfItsSideAcrossTheSlant) {
  // The length 2 runs along the slant, so the square caps end up 2 * cos 45° = 1.414 feet apart in
  // height.
  const VkHvGeometryPtr oblique = extrudedSolid({rectangleLoop(0, 0, 1, 1)}, VkGeVector3d(1, 0, 1), 2);
  const VkArray<ExtrusionProfileData> found = find(oblique, 7);
  ASSERT_EQ(directions(found), VkArray<VkGeVector3d>({Y}));
  EXPECT_NEAR(found[0].getDepth(), kFeetToMetres, 1e-12);
  // A search kept to one direction finds no caps square to the slant.
  EXPECT_TRUE(find(oblique, 8, VkGeVector3d(1, 0, 1)).isEmpty());
  // A free search finds the squares moved along the slant, 45 degrees from
  // them, first; their depth is measured square to the caps.
  const VkArray<ExtrusionProfileData> free = find(oblique, 0);
  const auto slanted = std::find_if(free.begin(), free.end(), [](const ExtrusionProfileData& record) {
    return record.getDirection().isParallelTo(VkGeVector3d(1, 0, 1), VkGeTol(1e-9, 1e-9));
  });
  // Has to stop the test here, since the lines below dereference the iterator. The message prints
  // how many directions were found.
  ASSERT_NE(slanted, free.end()) << directions(free).size();
  EXPECT_NEAR(slanted->getDepth(), std::sqrt(2.0) * kFeetToMetres, 1e-12);
  ASSERT_EQ(slanted->getLoops().size(), 1u);
  EXPECT_EQ(slanted->getLoops()[0]->numCurves(), 4u);
}

// A wall turned 30 degrees in plan with a window through it is a prism only
// along its own direction, which no axis is; a search kept to Z finds nothing.
TEST_F(BrepExtrusion, APrismTurnedInPlanIsFoundAlongItsOwnDirection) {
  const double a = kPi / 6;
  const VkGeVector3d along(std::cos(a), std::sin(a), 0), across(-std::sin(a), std::cos(a), 0);
  // Turns elevation coordinates into a point: u feet along the wall and v feet up, so at(5, 3) is
  // about (4.33, 2.5, 3).
  const auto at = [&](double u, double v) { return VkGePoint3d::kOrigin + along * u + Z * v; };
  // The window's corners run the opposite way round to the outline's, whereas the unturned wall
  // with an opening above lists both the same way; either order gives two loops.
  const VkHvGeometryPtr wall = extrudedSolid({polygonLoop({at(0, 0), at(5, 0), at(5, 3), at(0, 3)}),
                                              polygonLoop({at(1, 1), at(1, 2), at(2, 2), at(2, 1)})},
                                             across, 0.3);
  EXPECT_TRUE(find(wall, 4).isEmpty());
  const VkArray<ExtrusionProfileData> found = find(wall, 0);
  ASSERT_EQ(found.size(), 1u);
  // A parallel test accepts both senses, so the prism may be reported along across or against it.
  EXPECT_TRUE(found[0].getDirection().isParallelTo(across, VkGeTol(1e-9, 1e-9)));
  EXPECT_NEAR(found[0].getDepth(), 0.3 * kFeetToMetres, 1e-12);
  EXPECT_EQ(found[0].getLoops().size(), 2u);
}

TEST_F(BrepExtrusion, ACylinderIsAPrismOfTwoHalfCircles) {
  const VkArray<ExtrusionProfileData> found = find(extrudedSolid({circleLoop({1, 1, 0}, 0.5)}, Z, 2), 4);
  ASSERT_EQ(found.size(), 1u);
  ASSERT_EQ(found[0].getLoops()[0]->numCurves(), 2u);
  EXPECT_EQ(found[0].getLoops()[0]->getCurves()[0]->getCurveType(), VkGe::kCircArc3d);
}

TEST_F(BrepExtrusion, SeparateBoxesOfOneHeightMergeOnlyWhenCoplanarFacesMayBeJoined) {
  // Each box is a corner and a size, so the second spans 3 to 5 in X. Both stand from height 0 to
  // 2, which lets their bottoms form one cap and their tops the other.
  const VkHvGeometryPtr twoBoxes = boxesSolid({{{0, 0, 0}, {1, 1, 2}}, {{3, 0, 0}, {2, 1, 2}}});
  const VkArray<ExtrusionProfileData> merged = find(twoBoxes, 4);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0].getLoops().size(), 2u);
  EXPECT_EQ(merged[0].getLoopTree(), LoopTree({node(0), node(1)}));

  m_run.options().m_CoplanarFacesToExtrusion = false;
  // The option is written first and then resolved, so that the search below sees the new value.
  m_run.resolve();
  EXPECT_TRUE(find(twoBoxes, 4).isEmpty());
}

TEST_F(BrepExtrusion, ShapesThatAreNoPrismAlongZGiveNothing) {
  struct Case {
    const char* what;
    VkHvGeometryPtr solid;
  };
  // All are searched along Z only. The wedge has a level bottom but a sloping top, and the
  // frustum's level faces have areas 4 and 1, so neither offers two equal caps.
  const Case cases[] = {
      {"boxes of two heights", boxesSolid({{{0, 0, 0}, {1, 1, 2}}, {{3, 0, 0}, {2, 1, 1}}})},
      // The two bottoms pair first, lie in one plane and are used up.
      {"bottoms before tops", boxesSolid({{{0, 0, 0}, {1, 1, 2}}, {{3, 0, 0}, {1, 1, 2}}}, true)},
      // The caps of equal area (two tops) do not span the solid's box.
      {"a step",
       extrudedSolid({polygonLoop({{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {1, 0, 1}, {1, 0, 2}, {0, 0, 2}})}, Y,
                     1)},
      {"a wedge", extrudedSolid({polygonLoop({{0, 0, 0}, {2, 0, 0}, {0, 0, 1}})}, Y, 1)},
      {"a frustum",
       facetedSolid(
           {{0, 0, 0},
            {2, 0, 0},
            {2, 2, 0},
            {0, 2, 0},
            {0.5, 0.5, 1},
            {1.5, 0.5, 1},
            {1.5, 1.5, 1},
            {0.5, 1.5, 1}},
           {{{0, 3, 2, 1}}, {{4, 5, 6, 7}}, {{0, 1, 5, 4}}, {{1, 2, 6, 5}}, {{2, 3, 7, 6}}, {{3, 0, 4, 7}}})},
  };
  for (const Case& c : cases) EXPECT_TRUE(find(c.solid, 4).isEmpty()) << c.what;
}

TEST_F(BrepExtrusion, NodesThatAreNoSolidAndSingleFacesGiveNothing) {
  const VkHvGNodePtr curve(lineNode({0, 0, 0}, {1, 0, 0}).get());
  EXPECT_TRUE(findExtrusionInBrep(ExtrusionSearchOptions(7, {}, 1.0), PlacedNode{curve, {}}).isEmpty());
  const VkHvGeometryPtr box = extrudedSolid({rectangleLoop(0, 0, 1, 1)}, Z, 1);
  // The same box handed over as a solid would be a prism along all three axes; as a bare list of
  // faces it yields nothing.
  EXPECT_TRUE(findExtrusionInFaces(ExtrusionSearchOptions(7, {}, 1.0), box->getFaces()).isEmpty());
}

}  // namespace
