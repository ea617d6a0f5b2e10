// Extruded area solids of curve loops and of found extrusions: the depth
// across the profile plane, slanted directions, composite profiles of
// separate outer boundaries, profile names from the element's type, and the
// surface of linear extrusion a surface-curve sweep runs on.

#include <gtest/gtest.h>

#include <cmath>

#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "geometry/curve_loop_extrusion.h"
#include "geometry/curve_loop_profiles.h"
#include "hv/vk_hv_family.h"
#include "ifc/transform_stack.h"
#include "src/geometry/extrusion_shapes.h"
#include "src/geometry/geometry_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace VkIfc;
const VkGeVector3d Z = VkGeVector3d::kZAxis;

VkSmartPtr<VkHvCurveLoop> rectangle(double x0, double y0, double x1, double y1) {
  return curveLoop(rectangleLoop(x0, y0, x1, y1));
}
VkSmartPtr<VkHvCurveLoop> circle(double x, double y, double radius) {
  return curveLoop(circleLoop({x, y, 0}, radius));
}
LoopTreeNode node(std::uint32_t index, VkArray<LoopTreeNode> children = {}) {
  return LoopTreeNode{index, children};
}

class ExtrudedSolids : public ::testing::Test {
 protected:
  // Derives the profile plane from the loops and the direction, then extrudes. The check on the
  // plane does not end the test, because a fatal assertion cannot be used in a function that
  // returns a value.
  VkDAIObjectId extrude(const CurveLoopArray& loops, const VkGeVector3d& direction, double depth) {
    VkGeMatrix3d plane;
    EXPECT_TRUE(computeLoopsPlaneMatrix(loops, direction, plane));
    return buildExtrusionFromCurveLoops(m_run.model(), L"", loops, plane, direction, depth);
  }
  // Takes the path for found extrusions, where loops, direction and depth come from one record.
  // The resulting name is dropped here; the test on names calls the builder itself to see it.
  VkDAIObjectId extrude(const ExtrusionProfileData& data, const VkHvElement* element = nullptr) {
    VkString name;
    return buildCompositeExtrusion(m_run.model(), element, data, name);
  }
  VkArray<double> ratios(const VkDAIObjectId& direction) {
    VkArray<double> values;
    ifc().attr(direction, kDirectionRatios).getValue(values);
    return values;
  }
  VkDAIObjectId sweptArea(const VkDAIObjectId& solid) { return ifc().ref(solid, kSweptArea); }
  IfcTestModel& ifc() { return m_run.ifc(); }

  GeometryRun m_run{8};
};

TEST_F(ExtrudedSolids, AProfileIsPlacedInItsPlaneThroughTheStackAndExtrudedAlongItsNormal) {
  // The scale acts on coordinates only. The corner (1, 1) is first moved by 10 and then halved,
  // giving (5.5, 0.5) below, while the depth of 1.5 is written unchanged.
  m_run.setLengthScale(0.5);
  // A named local, so that it is still in scope while the solid is built.
  TransformStackGuard placed(translation(10, 0, 0));
  const VkDAIObjectId solid = extrude({rectangle(1, 1, 3, 2)}, Z, 1.5);
  ASSERT_EQ(m_run.entity(solid), "IfcExtrudedAreaSolid");
  EXPECT_EQ(m_run.entity(sweptArea(solid)), "IfcRectangleProfileDef");
  EXPECT_DOUBLE_EQ(ifc().real(solid, kDepth), 1.5) << "the depth is already in export units";
  EXPECT_EQ(ratios(ifc().ref(solid, kExtrudedDirection)), VkArray<double>({0, 0, 1}));
  EXPECT_EQ(m_run.coordinates(ifc().ref(ifc().ref(solid, kPosition), kLocation)),
            VkArray<double>({5.5, 0.5, 0}));
}

TEST_F(ExtrudedSolids, ASlantedDirectionLengthensTheDepthAndTiltsTheExtrudedDirection) {
  // 60 degrees from the normal: a depth of 2 across the plane is 4 along the direction.
  const VkGeVector3d slanted(std::sqrt(3.0) / 2, 0, 0.5);
  const VkDAIObjectId solid = extrude({rectangle(0, 0, 1, 1)}, slanted, 2.0);
  ASSERT_FALSE(solid.isNull());
  EXPECT_NEAR(ifc().real(solid, kDepth), 4.0, 1e-12);
  // The direction is written at unit length, 0.866² + 0.5² = 1, so the whole lengthening sits in
  // the depth and none of it in the ratios.
  const VkArray<double> direction = ratios(ifc().ref(solid, kExtrudedDirection));
  ASSERT_EQ(direction.size(), 3u);
  EXPECT_NEAR(direction[0], std::sqrt(3.0) / 2, 1e-12);
  EXPECT_NEAR(direction[2], 0.5, 1e-12);
}

TEST_F(ExtrudedSolids, NothingIsWrittenForNoDepthNoLoopsOrADirectionInThePlane) {
  // Compared at the end, so a refused call must also leave no half-written instances behind in the
  // model.
  const unsigned before = ifc().instanceCount();
  const VkGeMatrix3d plane;
  VkString name;
  // A depth need not be exactly zero to be refused; 1e-10 already counts as none.
  EXPECT_TRUE(
      buildExtrusionFromCurveLoops(m_run.model(), L"", {rectangle(0, 0, 1, 1)}, plane, Z, 1e-10).isNull());
  EXPECT_TRUE(buildExtrusionFromCurveLoops(m_run.model(), L"", {}, plane, Z, 1.0).isNull());
  // The default plane has Z as its normal, so X lies in it. The depth along a direction is the
  // depth across the plane divided by the cosine to the normal, which is zero here.
  EXPECT_TRUE(buildExtrusionFromCurveLoops(m_run.model(), L"", {rectangle(0, 0, 1, 1)}, plane,
                                           VkGeVector3d::kXAxis, 1.0)
                  .isNull());
  // The composite builder makes the same refusal before it writes either of its two profiles.
  EXPECT_TRUE(buildCompositeProfileExtrusion(
                  m_run.model(), nullptr, {{rectangle(0, 0, 1, 1)}, {rectangle(2, 0, 3, 1)}}, name, Z, 1e-10)
                  .isNull());
  EXPECT_EQ(ifc().instanceCount(), before);
}

TEST_F(ExtrudedSolids, AFoundExtrusionIsOneProfilePerOuterBoundaryWithItsHoles) {
  ExtrusionProfileData slab;
  slab.setDirection(Z);
  slab.setDepth(0.25);
  // Loop 1 is a child of loop 0, so it becomes a void of that boundary and not a profile of its
  // own.
  slab.setLoopsAndTree({rectangle(0, 0, 6, 4), rectangle(2, 1, 3, 2)}, {node(0, {node(1)})});
  const VkDAIObjectId withHole = extrude(slab);
  ASSERT_EQ(m_run.entity(withHole), "IfcExtrudedAreaSolid");
  EXPECT_EQ(m_run.entity(sweptArea(withHole)), "IfcArbitraryProfileDefWithVoids");

  // The copy keeps direction and depth; only the loops and the tree are replaced, which is why the
  // depth is still 0.25 at the end.
  ExtrusionProfileData twoParts = slab;
  twoParts.setLoopsAndTree({rectangle(0, 0, 1, 1), circle(5, 5, 1)}, {node(0), node(1)});
  const VkDAIObjectId composite = extrude(twoParts);
  ASSERT_EQ(m_run.entity(sweptArea(composite)), "IfcCompositeProfileDef");
  const VkArray<VkDAIObjectId> parts = ifc().refs(sweptArea(composite), kProfiles);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(m_run.entity(parts[0]), "IfcRectangleProfileDef");
  EXPECT_EQ(m_run.entity(parts[1]), "IfcCircleProfileDef");
  // Every part is written in the plane of the first: the circle's centre is (5, 5) from its corner.
  EXPECT_EQ(m_run.coordinates(ifc().ref(ifc().ref(parts[1], kPosition), kLocation)), VkArray<double>({5, 5}));
  EXPECT_DOUBLE_EQ(ifc().real(composite, kDepth), 0.25);
}

TEST_F(ExtrudedSolids, AnOpeningCutWithoutATreeUsesAllItsLoopsOuterFirst) {
  ExtrusionProfileData cut;
  cut.setDirection(Z);
  cut.setDepth(1.0);
  // The flag marks the outer boundary. The hole is added first on purpose: the 4 by 4 loop must
  // still become the outer curve, leaving one inner curve.
  cut.addLoop(rectangle(1, 1, 2, 2), false);
  cut.addLoop(rectangle(0, 0, 4, 4), true);
  const VkDAIObjectId solid = extrude(cut);
  ASSERT_EQ(m_run.entity(sweptArea(solid)), "IfcArbitraryProfileDefWithVoids");
  EXPECT_EQ(ifc().count(sweptArea(solid), kInnerCurves), 1);

  // Has a depth but no loops, so the null result comes from the missing profile.
  ExtrusionProfileData empty;
  empty.setDepth(1.0);
  EXPECT_TRUE(extrude(empty).isNull());
}

TEST_F(ExtrudedSolids, AnEmptyNameBecomesTheElementsTypeName) {
  auto type = m_run.hv().add<VkHvSymbol>(L"Column 300");
  auto column = m_run.hv().add(L"Column");
  // The link to the type has to be set before the solid is built, since the name is looked up
  // through it.
  column->setTypeId(type->objectId());
  ExtrusionProfileData data;
  data.setDirection(Z);
  data.setDepth(3.0);
  data.setLoopsAndTree({rectangle(0, 0, 0.3, 0.3)}, {node(0)});
  VkString name;
  const VkDAIObjectId solid = buildCompositeExtrusion(m_run.model(), column.get(), data, name);
  // The name is both input and output: empty on entry, it returns holding the type's name rather
  // than the element's own "Column", and the profile carries the same text.
  EXPECT_EQ(name, VkString(L"Column 300"));
  EXPECT_EQ(ifc().text(sweptArea(solid), kProfileName), "Column 300");

  // A name that is already filled is kept, even though the element has a type.
  VkString given(L"Given");
  buildCompositeExtrusion(m_run.model(), column.get(), data, given);
  EXPECT_EQ(given, VkString(L"Given"));
}

TEST(CompositeExtrusionsInTheReferenceView, TakeRingsAndPolylineOutlinesAlike) {
  // Makes its own run because the fixture's is always built with 8.
  GeometryRun run(9);
  VkString name;
  // Each group is one profile, boundary first and holes after it. Three loops in two groups
  // therefore give two profiles, with the ring counted once.
  const VkArray<CurveLoopArray> ringAndSquare{{circle(0, 0, 1), circle(0, 0, 0.5)}, {rectangle(3, 3, 4, 4)}};
  const VkDAIObjectId solid = buildCompositeProfileExtrusion(run.model(), nullptr, ringAndSquare, name, Z, 2.0);
  const VkDAIObjectId composite = run.ifc().ref(solid, kSweptArea);
  ASSERT_EQ(run.entity(composite), "IfcCompositeProfileDef");
  EXPECT_EQ(run.ifc().count(composite, kProfiles), 2);
}

TEST_F(ExtrudedSolids, AGroupWithoutAPlaneIsLeftOutOfACompositeProfile) {
  VkString name;
  // The first group holds a loop without curves, from which no plane can be derived. Standing
  // first, it also shows that the plane shared by the parts may come from a later group.
  const VkArray<CurveLoopArray> groups{
      {VkHvCurveLoop::create()}, {rectangle(0, 0, 1, 1)}, {rectangle(2, 0, 3, 1)}};
  const VkDAIObjectId solid = buildCompositeProfileExtrusion(m_run.model(), nullptr, groups, name, Z, 1.0);
  ASSERT_EQ(m_run.entity(sweptArea(solid)), "IfcCompositeProfileDef");
  EXPECT_EQ(ifc().count(sweptArea(solid), kProfiles), 2);
}

TEST_F(ExtrudedSolids, ASurfaceOfLinearExtrusionSweepsTheCurveAcrossTheFrame) {
  m_run.setLengthScale(2.0);
  VkGeMatrix3d frame;
  frame.setCoordSystem(VkGePoint3d::kOrigin, VkGeVector3d::kXAxis, VkGeVector3d::kYAxis, Z);
  const VkGeCircArc3d arc(VkGePoint3d(0, 0, 3), Z, VkGeVector3d::kXAxis, 5, 0, 1);
  VkDAIObjectId curve;
  // The last argument is an output that receives the written curve, the same instance the open
  // profile refers to. Unlike the solids above, this builder scales its lengths itself: with a
  // scale of 2, a length of 1 is written as 2.
  const VkDAIObjectId surface = buildSurfaceOfLinearExtrusion(m_run.model(), arc, frame, 1.0, 1.0, curve);
  ASSERT_EQ(m_run.entity(surface), "IfcSurfaceOfLinearExtrusion");
  const VkDAIObjectId swept = ifc().ref(surface, kSweptCurve);
  EXPECT_EQ(m_run.entity(swept), "IfcArbitraryOpenProfileDef");
  EXPECT_EQ(ifc().text(swept, kProfileType), "CURVE");
  EXPECT_EQ(ifc().ref(swept, kCurve), curve);
  EXPECT_EQ(m_run.entity(curve), "IfcTrimmedCurve");
  const VkDAIObjectId position = ifc().ref(surface, kPosition);
  // From one unit below the curve up to it, in export units: the curve lies on the surface.
  EXPECT_EQ(m_run.coordinates(ifc().ref(position, kLocation)), VkArray<double>({0, 0, -2}));
  // An omitted axis means the default Z in IFC, which is what this frame has.
  EXPECT_FALSE(ifc().isSet(position, kAxis));
  EXPECT_DOUBLE_EQ(ifc().real(surface, kDepth), 2.0);
  EXPECT_EQ(ratios(ifc().ref(surface, kExtrudedDirection)), VkArray<double>({0, 0, 1}));

  // A whole circle is no bounded curve, which the open profile needs.
  const VkGeCircArc3d whole(VkGePoint3d(0, 0, 3), Z, VkGeVector3d::kXAxis, 5, 0, 2 * 3.141592653589793);
  // Reuses the variable that still holds the curve of the first call, so the null check after it
  // shows that a refused call clears its output.
  EXPECT_TRUE(buildSurfaceOfLinearExtrusion(m_run.model(), whole, frame, 1.0, 1.0, curve).isNull());
  EXPECT_TRUE(curve.isNull());
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
