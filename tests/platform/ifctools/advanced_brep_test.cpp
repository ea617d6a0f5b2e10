/*
 * Converts sample solids into IfcAdvancedBrep instances and compares what was written with counts
 * and coordinates worked out by hand. The fixture builds an empty file of the schema under test;
 * convert writes a solid into that file's model and returns the id of the B-rep, checkAdvancedBrep
 * walks it for the topology rules and returns a census, and the tests compare the census or follow
 * references down to single attributes. Refused conversions call the filler directly, because
 * convert expects success, and look at the result code, the id and the instance count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ifctools/vk_ifc_advanced_brep.h"
#include "platform/dai/dai_test_support.h"
#include "platform/ifctools/advanced_brep_support.h"

namespace advanced_brep_test {
namespace {

using Counts = std::map<std::string, int>;

constexpr double kFootInMillimetres = 304.8;

class AdvancedBrepTest : public ::testing::TestWithParam<VkDAI::SchemaId> {
 protected:
  AdvancedBrepTest() : m_file(VkDAI::test::newFile(GetParam())) {}
  VkDAI::Model* model() const { return m_file->getModel().get(); }

  // The expectations here do not end the test, so after a failed conversion the caller still goes
  // on with whatever id was left, possibly a null one.
  VkDAIObjectId convert(const VkBrBrep& brep, const VkGeMatrix3d& matrix = VkGeMatrix3d(),
                        double scale = 1.0) {
    Brep2IfcAdvancedBrepFiller filler(brep, model(), nullptr);
    filler.setTransformation(matrix, scale);
    VkDAIObjectId id;
    EXPECT_EQ(filler.convertBrep2IfcAdvancedBrep(id), eOk);
    EXPECT_FALSE(id.isNull());
    return id;
  }

 private:
  // Held for the whole test, since model() hands out a bare pointer that keeps nothing alive by
  // itself.
  VkIfcFilePtr m_file;
};

TEST_P(AdvancedBrepTest, ABoxSharesItsVerticesAndEdgesBetweenSixPlanarFaces) {
  const Census census = checkAdvancedBrep(convert(box(2, 3, 4)));
  EXPECT_EQ(census.faces, 6);
  EXPECT_EQ(census.vertices, 8);
  // Six faces of four sides use 24 edges; with each edge curve shared by two faces, 12 are left.
  // Unshared edges would show here as a higher count.
  EXPECT_EQ(census.edges, 12);
  EXPECT_EQ(census.surfaces, (Counts{{"IfcPlane", 6}}));
  EXPECT_EQ(census.curves, (Counts{{"IfcPolyline", 12}}));
}

TEST_P(AdvancedBrepTest, ACurvedWallKeepsItsCylindersAndArcsInTheFilesUnits) {
  VkGeMatrix3d placement;
  // Given in the solid's own units, before the scale: the axis should end at 10 * 304.8 = 3048,
  // not at 10.
  placement.setToTranslation({10, 0, 0});
  const VkDAIObjectId brep = convert(curvedWall(), placement, kFootInMillimetres);
  const Census census = checkAdvancedBrep(brep);
  EXPECT_EQ(census.surfaces, (Counts{{"IfcPlane", 4}, {"IfcCylindricalSurface", 2}}));
  // The straight edges are four uprights and four radial ones, at both ends of the wall, top and
  // bottom; the arcs are the two radii, top and bottom.
  EXPECT_EQ(census.curves, (Counts{{"IfcPolyline", 8}, {"IfcCircle", 4}}));
  // The radii and the axis' place follow the matrix, then the scale.
  std::map<long, int> radii;
  for (const VkDAIObjectId& face : refs(ref(brep, "Outer"), "CfsFaces")) {
    const VkDAIObjectId surface = ref(face, "FaceSurface");
    if (entityOf(surface) != "IfcCylindricalSurface") continue;
    // Rounded to whole numbers so that the radii can serve as map keys: 1463.04 counts under 1463.
    ++radii[std::lround(real(surface, "Radius"))];
    const VkArray<double> location = reals(ref(ref(surface, "Position"), "Location"), "Coordinates");
    EXPECT_NEAR(location[0], 10 * kFootInMillimetres, 1e-6);
    EXPECT_NEAR(location[1], 0.0, 1e-9);
  }
  EXPECT_EQ(radii, (std::map<long, int>{{std::lround(4.8 * kFootInMillimetres), 1}, {1524, 1}}));
}

TEST_P(AdvancedBrepTest, ConesBecomeSurfacesOfRevolutionAndTheOtherSurfacesKeepTheirKind) {
  const struct {
    const char* name;
    VkBrBrep brep;
    Counts surfaces;
  } cases[] = {
      {"frustum sector",
       frustumSector(),
       {{"IfcPlane", 4}, {"IfcCylindricalSurface", 1}, {"IfcSurfaceOfRevolution", 1}}},
      {"half torus", halfTorus(), {{"IfcPlane", 2}, {"IfcToroidalSurface", 2}}},
      // Surfaces swept by splines are written as B-spline surfaces.
      {"spline vault",
       splineVault(),
       {{"IfcPlane", 4}, {"IfcCylindricalSurface", 1}, {"IfcRationalBSplineSurfaceWithKnots", 1}}},
      {"spline barrel", splineBarrel(), {{"IfcPlane", 3}, {"IfcBSplineSurfaceWithKnots", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The census is taken by the full check, so each kind of surface also has to pass the topology
    // and orientation rules.
    EXPECT_EQ(checkAdvancedBrep(convert(c.brep)).surfaces, c.surfaces);
  }
  // The meridian of the frustum's cone runs from radius 2 at the bottom to 1.5 at the top.
  const VkDAIObjectId brep = convert(frustumSector());
  // The table above already demands one surface of revolution for this solid, so the checks inside
  // the loop are reached.
  for (const VkDAIObjectId& face : refs(ref(brep, "Outer"), "CfsFaces")) {
    const VkDAIObjectId surface = ref(face, "FaceSurface");
    if (entityOf(surface) != "IfcSurfaceOfRevolution") continue;
    const VkArray<VkDAIObjectId> points = refs(ref(ref(surface, "SweptCurve"), "Curve"), "Points");
    ASSERT_EQ(points.size(), 2u);
    // The meridian is a profile curve, so its points have two coordinates: the radius first, then
    // the height.
    EXPECT_EQ(reals(points[0], "Coordinates").size(), 2u);
    const VkArray<double> low = reals(points[0], "Coordinates"), high = reals(points[1], "Coordinates");
    EXPECT_NEAR(std::fabs(high[1] - low[1]), 1.0, 1e-9);
    // The polyline may run up or down; the point with the smaller height is taken as the bottom
    // one, whichever comes first.
    EXPECT_NEAR(low[1] < high[1] ? low[0] : high[0], 2.0, 1e-9);
    EXPECT_NEAR(low[1] < high[1] ? high[0] : low[0], 1.5, 1e-9);
  }
}

TEST_P(AdvancedBrepTest, SweptSplineSurfacesAreTheirControlNets) {
  // Gives the first face surface of the entity, or a null id when there is none, which the callers
  // assert against before reading on.
  const auto surfaceOf = [](const VkDAIObjectId& brep, const char* entity) {
    for (const VkDAIObjectId& face : refs(ref(brep, "Outer"), "CfsFaces")) {
      const VkDAIObjectId surface = ref(face, "FaceSurface");
      if (entityOf(surface) == entity) return surface;
    }
    return VkDAIObjectId();
  };
  // The control points, row by row (a list of lists of references reads
  // back as a list of values).
  const auto rows = [](const VkDAIObjectId& surface) {
    VkArray<VkRxValue> read;
    open(surface)->getAttr("ControlPointsList").getValue(read);
    VkArray<VkArray<VkDAIObjectId>> net;
    for (const VkRxValue& row : read) {
      VkArray<VkDAIObjectId> ids;
      row.getValue(ids);
      net.append(ids);
    }
    return net;
  };
  // A quarter turn is one arc: three rows across it, the middle one weighted
  // by cos(45 degrees), each as long as the meridian's three control points.
  const VkDAIObjectId vault = surfaceOf(convert(splineVault(), VkGeMatrix3d(), kFootInMillimetres),
                                        "IfcRationalBSplineSurfaceWithKnots");
  ASSERT_FALSE(vault.isNull());
  EXPECT_EQ(rows(vault).size(), 3u);
  EXPECT_EQ(rows(vault)[0].size(), 3u);
  VkArray<VkArray<double>> weights;
  open(vault)->getAttr("WeightsData").getValue(weights);
  ASSERT_EQ(weights.size(), 3u);
  // Weights are ratios, so the scale of 304.8 must leave them alone: the middle row stays at about
  // 0.7071 and the first at 1.
  EXPECT_NEAR(weights[1][0], std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(weights[0][0], 1.0, 1e-12);
  // The barrel runs the 5 of its extrusion in two columns.
  const VkDAIObjectId barrel =
      surfaceOf(convert(splineBarrel(), VkGeMatrix3d(), kFootInMillimetres), "IfcBSplineSurfaceWithKnots");
  ASSERT_FALSE(barrel.isNull());
  const VkArray<VkArray<VkDAIObjectId>> net = rows(barrel);
  ASSERT_EQ(net.size(), 3u);
  ASSERT_EQ(net[0].size(), 2u);
  const VkArray<double> near = reals(net[0][0], "Coordinates"), far = reals(net[0][1], "Coordinates");
  // Taking the difference cancels the barrel's own offset along Y and leaves the extrusion: 5 *
  // 304.8 = 1524.
  EXPECT_NEAR(far[1] - near[1], 5.0 * kFootInMillimetres, 1e-6);
}

TEST_P(AdvancedBrepTest, AMirrorKeepsTheFacesOutwards) {
  VkGeMatrix3d mirror;
  // One negated axis makes the determinant -1, which reverses handedness: loops carried over
  // unchanged would run clockwise about the outward normals, and the check of the outer loops
  // would fail.
  mirror(0, 0) = -1.0;
  checkAdvancedBrep(convert(curvedWall(), mirror));
}

TEST_P(AdvancedBrepTest, WhatCannotBeConvertedLeavesTheModelAsItWas) {
  VkGeMatrix3d stretch;
  // Doubling X alone turns the circle of radius 5 into an ellipse of half axes 10 and 5, which no
  // cylinder of a single radius can describe.
  stretch(0, 0) = 2.0;
  const struct {
    const char* name;
    VkBrBrep brep;
    VkGeMatrix3d matrix;
    double scale;
    VkResult result;
  } cases[] = {
      {"no B-rep", VkBrBrep(), VkGeMatrix3d(), 1.0, eNullObjectPointer},
      {"an open shell", openBox(), VkGeMatrix3d(), 1.0, eNotApplicable},
      {"a zero scale", box(1, 1, 1), VkGeMatrix3d(), 0.0, eNotApplicable},
      {"a cylinder stretched along one axis", curvedWall(), stretch, 1.0, eNotApplicable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the fixture's model, so the count is taken anew before each; a part written
    // before the refusal would raise it.
    const unsigned before = model()->instanceCount();
    Brep2IfcAdvancedBrepFiller filler(c.brep, model(), nullptr);
    filler.setTransformation(c.matrix, c.scale);
    VkDAIObjectId id;
    EXPECT_EQ(filler.convertBrep2IfcAdvancedBrep(id), c.result);
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(model()->instanceCount(), before);
  }
}

// Both schemas have IfcAdvancedBrep, so every TEST_P above runs once for each of them.
INSTANTIATE_TEST_SUITE_P(AdvancedSchemas, AdvancedBrepTest, ::testing::Values(VkDAI::kIfc4, VkDAI::kIfc4x3));

TEST(AdvancedBrep, ASchemaWithoutAdvancedBrepsGetsNothing) {
  const VkIfcFilePtr file = VkDAI::test::newFile(VkDAI::kIfc2x3);
  Brep2IfcAdvancedBrepFiller filler(box(1, 1, 1), file->getModel().get(), nullptr);
  VkDAIObjectId id;
  // IFC2x3 does not define IfcAdvancedBrep. The box itself is convertible, as the first test
  // shows, so the refusal comes from the schema.
  EXPECT_EQ(filler.convertBrep2IfcAdvancedBrep(id), eNotApplicable);
  EXPECT_EQ(file->getModel()->instanceCount(), 0u);
}

TEST(AdvancedBrep, NoModelIsRefused) {
  Brep2IfcAdvancedBrepFiller filler(box(1, 1, 1), nullptr, nullptr);
  VkDAIObjectId id;
  // The solid is valid here, so the null pointer result can stand for the missing model alone.
  EXPECT_EQ(filler.convertBrep2IfcAdvancedBrep(id), eNullObjectPointer);
}

}  // namespace
}  // namespace advanced_brep_test
