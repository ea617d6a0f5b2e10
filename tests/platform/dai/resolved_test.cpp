// What the file resolves instances to: points, directions and the absolute
// matrices of placement chains.

#include <gtest/gtest.h>

#include "dai/vk_ifc_resolved.h"
#include "platform/dai/dai_test_support.h"

namespace VkDAI {
namespace {

using test::add;
using Resolved = VkIfc::VkIfcResolvedObject;

class Resolving : public ::testing::Test {
 protected:
  void SetUp() override {
    file = test::newFile(kIfc4);
    m = file->getModel().get();
  }
  VkDAIObjectId point(VkArray<double> c) { return add(*m, "IfcCartesianPoint", {{"Coordinates", c}}); }
  VkDAIObjectId direction(VkArray<double> c) { return add(*m, "IfcDirection", {{"DirectionRatios", c}}); }
  VkSmartPtr<Resolved> resolve(const VkDAIObjectId& id) { return VkSmartPtr<Resolved>(file->get(id).get()); }
  VkIfcFilePtr file;
  Model* m = nullptr;
};

void expectNear(const Resolved::Matrix& actual, const Resolved::Matrix& expected) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << "entry " << i;
}

TEST_F(Resolving, PointsAndDirections) {
  const VkSmartPtr<Resolved> p = resolve(point({1., 2.}));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->kind(), Resolved::kPoint);
  EXPECT_EQ(p->vector(), (Resolved::Vector{1., 2., 0.}));
  const VkSmartPtr<Resolved> d = resolve(direction({0., 3., 4.}));
  EXPECT_EQ(d->kind(), Resolved::kDirection);
  EXPECT_EQ(d->vector(), (Resolved::Vector{0., 3., 4.}));
  EXPECT_FALSE(file->get(add(*m, "IfcWall")));
  EXPECT_FALSE(file->get(VkDAIObjectId()));
}

TEST_F(Resolving, PlacementChainsComposeFromTheRoot) {
  // The storey is lifted by 3; the wall stands at (1, 2) in it, turned a
  // quarter round Z (its X axis along the storey's Y).
  const VkDAIObjectId storeyAxes = add(*m, "IfcAxis2Placement3D", {{"Location", point({0., 0., 3.})}});
  const VkDAIObjectId storey = add(*m, "IfcLocalPlacement", {{"RelativePlacement", storeyAxes}});
  const VkDAIObjectId wallAxes = add(*m, "IfcAxis2Placement3D",
                                     {{"Location", point({1., 2., 0.})},
                                      {"Axis", direction({0., 0., 2.})},
                                      {"RefDirection", direction({0., 5., 0.})}});
  const VkDAIObjectId wall =
      add(*m, "IfcLocalPlacement", {{"PlacementRelTo", storey}, {"RelativePlacement", wallAxes}});
  const VkSmartPtr<Resolved> r = resolve(wall);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->kind(), Resolved::kPlacement);
  expectNear(r->matrix(), {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
  EXPECT_EQ(r->vector(), (Resolved::Vector{1., 2., 3.}));
}

TEST_F(Resolving, AxesAreMadeOrthogonalAndDefaultsFillGaps) {
  // RefDirection leaning towards Z is made normal to it; a 2D placement turns in the plane.
  const VkDAIObjectId leaning =
      add(*m, "IfcAxis2Placement3D",
          {{"Location", point({0., 0., 0.})}, {"RefDirection", direction({1., 0., 1.})}});
  expectNear(resolve(leaning)->matrix(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  const VkDAIObjectId flat =
      add(*m, "IfcAxis2Placement2D", {{"Location", point({4., 5.})}, {"RefDirection", direction({0., -1.})}});
  expectNear(resolve(flat)->matrix(), {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 4, 5, 0, 1});
  // A zero direction counts as missing.
  const VkDAIObjectId degenerate =
      add(*m, "IfcAxis2Placement3D", {{"Location", point({0., 0., 0.})}, {"Axis", direction({0., 0., 0.})}});
  expectNear(resolve(degenerate)->matrix(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

TEST_F(Resolving, ACycleOfPlacementsEnds) {
  const VkDAIObjectId axes = add(*m, "IfcAxis2Placement3D", {{"Location", point({1., 0., 0.})}});
  const VkDAIObjectId a = add(*m, "IfcLocalPlacement", {{"RelativePlacement", axes}});
  const VkDAIObjectId b = add(*m, "IfcLocalPlacement", {{"PlacementRelTo", a}, {"RelativePlacement", axes}});
  VkSmartPtr<VkIfcInstance>(a.openObject())->putAttr(VkIfc::kPlacementRelTo, b);
  const VkSmartPtr<Resolved> r = resolve(a);
  ASSERT_TRUE(r);
  // The chain is followed up to its bound of 256 links, each a step of 1
  // along X, and then ends: unturned, 256 along X.
  expectNear(r->matrix(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 256, 0, 0, 1});
}

}  // namespace
}  // namespace VkDAI
