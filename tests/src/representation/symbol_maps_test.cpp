// The mapping targets that place a shared symbol by an instance's
// transform: the written operator must move, turn, mirror and stretch the
// symbol as the transform does, in the run's length unit.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ifc/category_state.h"
#include "representation/symbol_representation_maps.h"
#include "src/representation/body_test_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using namespace VkIfc;

// The typed array is copied into a standard vector so that expectNear can compare it with the
// literal lists in the cases.
std::vector<double> valuesOf(BodyTestRun& run, const VkDAIObjectId& id, AttributeId attribute) {
  VkArray<double> values;
  run.ifc().attr(id, attribute).getValue(values);
  return {values.begin(), values.end()};
}

// The direction written for the axis; the default when it is left out.
std::vector<double> axisOf(BodyTestRun& run, const VkDAIObjectId& target, AttributeId axis,
                           std::vector<double> fallback) {
  // An axis that is not set counts as its default, so an operator may either leave out a default
  // axis or write it in full and the comparison comes out the same.
  if (!run.ifc().isSet(target, axis)) return fallback;
  return valuesOf(run, run.ifc().ref(target, axis), kDirectionRatios);
}

// The ASSERT returns from this helper alone: a wrong length ends this comparison before the loop
// could index past the shorter list, and the caller goes on to its next attribute.
void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << " " << i;
}

// The axes are taken as they are, without normalizing. Their lengths carry the scale and their
// directions the turn or mirror, which is what the cases below rely on.
VkGeMatrix3d frame(VkGePoint3d origin, VkGeVector3d x, VkGeVector3d y, VkGeVector3d z) {
  VkGeMatrix3d m;
  m.setCoordSystem(origin, x, y, z);
  return m;
}

TEST(InstanceTransformOperator, WritesTheInstancesMoveTurnMirrorAndScale) {
  // The scales list holds one value for a uniform operator and three for a non-uniform one. Its
  // length decides below which attributes are read.
  struct Case {
    const char* what;
    VkGeMatrix3d transform;
    const char* entity;
    std::vector<double> origin, axis1, axis2, axis3, scales;
  };
  const VkGeVector3d x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const Case cases[] = {
      {"moved",
       frame({2, 0, 0.5}, x, y, z),
       "IfcCartesianTransformationOperator3D",
       {2000, 0, 500},
       {1, 0, 0},
       {0, 1, 0},
       {0, 0, 1},
       {1}},
      {"turned",
       frame({1, 2, 0}, y, -x, z),
       "IfcCartesianTransformationOperator3D",
       {1000, 2000, 0},
       {0, 1, 0},
       {-1, 0, 0},
       {0, 0, 1},
       {1}},
      {"mirrored",
       frame({0, 0, 0}, x, -y, z),
       "IfcCartesianTransformationOperator3D",
       {0, 0, 0},
       {1, 0, 0},
       {0, -1, 0},
       {0, 0, 1},
       {1}},
      {"scaled",
       frame({0, 0, 0}, x * 2, y * 2, z * 2),
       "IfcCartesianTransformationOperator3D",
       {0, 0, 0},
       {1, 0, 0},
       {0, 1, 0},
       {0, 0, 1},
       {2}},
      {"stretched",
       frame({0, 0, 0}, y * 2, -x, z * 3),
       "IfcCartesianTransformationOperator3DnonUniform",
       {0, 0, 0},
       {0, 1, 0},
       {-1, 0, 0},
       {0, 0, 1},
       {2, 1, 3}},
  };
  for (const Case& c : cases) {
    BodyTestRun run(8);
    // With 1000 units to the model's one, the move (2, 0, 0.5) must be written as (2000, 0, 500),
    // while directions and scales stay free of the length unit.
    run.setLengthScale(1000);
    const VkDAIObjectId target = createInstanceTransformOperator(run.model(), c.transform);
    ASSERT_TRUE(target.isValid()) << c.what;
    EXPECT_EQ(run.ifc().entityName(target), c.entity) << c.what;
    expectNear(valuesOf(run, run.ifc().ref(target, kLocalOrigin), kCoordinates), c.origin, c.what);
    expectNear(axisOf(run, target, kAxis1, {1, 0, 0}), c.axis1, c.what);
    expectNear(axisOf(run, target, kAxis2, {0, 1, 0}), c.axis2, c.what);
    expectNear(axisOf(run, target, kAxis3, {0, 0, 1}), c.axis3, c.what);
    std::vector<double> scales{run.ifc().real(target, kScale)};
    // Scale2 and Scale3 belong to the non-uniform entity, so they are read just for the stretched
    // case: columns y * 2, -x and z * 3 give the scales 2, 1 and 3.
    if (c.scales.size() == 3) {
      scales.push_back(run.ifc().real(target, kScale2));
      scales.push_back(run.ifc().real(target, kScale3));
    }
    expectNear(scales, c.scales, c.what);
  }
}

TEST(InstanceTransformOperator, TheIdentityIsSharedAndAFlattenedAxisHasNoOperator) {
  BodyTestRun run(8);
  EXPECT_EQ(createInstanceTransformOperator(run.model(), VkGeMatrix3d()),
            getIdentityTransformOperator(*run.model()));
  // The third axis has length zero, so no direction or scale can be had from it.
  const VkGeMatrix3d flattened = frame({1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0});
  // Counted after the identity operator exists, so that the comparison below sees just what the
  // flattened transform writes.
  const unsigned before = run.ifc().instanceCount();
  EXPECT_TRUE(createInstanceTransformOperator(run.model(), flattened).isNull());
  EXPECT_EQ(run.ifc().instanceCount(), before);
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
