// The unit registry's conversions and the transform stack's composition and
// scaling to the export length unit.

#include <gtest/gtest.h>

#include <cmath>

#include "ifc/transform_stack.h"
#include "ifc/unit_registry.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {
namespace {

class UnitsAndTransformsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TransformStack::clear();
    getUnitRegistry().clear();
  }
  void TearDown() override { SetUp(); }
};

void expectPoint(const VkGePoint3d& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

TEST_F(UnitsAndTransformsTest, ConversionsUseScaleAndOffsetOfTheFirstRegistration) {
  UnitRegistry& units = getUnitRegistry();
  EXPECT_EQ(units.getScale(VkHvSpecTypeId::kLength), 1.0);
  EXPECT_EQ(units.scaleByUnit(VkHvSpecTypeId::kLength, 7.0), 7.0);

  units.addUnit(VkHvSpecTypeId::kLength, {}, 2.5, 0.0);
  units.addUnit(VkHvSpecTypeId::kLength, {}, 100.0, 0.0);  // a second registration changes nothing
  EXPECT_EQ(units.scaleByUnit(VkHvSpecTypeId::kLength, 2.0), 5.0);
  EXPECT_EQ(units.unscaleByUnit(VkHvSpecTypeId::kLength, 5.0), 2.0);

  // Kelvin to degrees Celsius: values get the offset, points do not.
  units.addUnit(VkHvSpecTypeId::kHvacTemperature, {}, 1.0, -273.15);
  EXPECT_DOUBLE_EQ(units.scaleByUnit(VkHvSpecTypeId::kHvacTemperature, 293.15), 20.0);
  double x = 1.0, y = 2.0, z = 3.0;
  units.scalePoint(VkHvSpecTypeId::kHvacTemperature, x, y, z);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(z, 3.0);

  units.clear();
  EXPECT_EQ(units.scaleByUnit(VkHvSpecTypeId::kLength, 2.0), 2.0);
}

// The common specs are found by their constants without a search: a spec
// registered or asked for through an equal id of its own must meet the same
// entry, and a cleared registry must forget it.
TEST_F(UnitsAndTransformsTest, ASpecIsOneEntryWhetherNamedByItsConstantOrByAnEqualId) {
  UnitRegistry& units = getUnitRegistry();
  const VkHvTypeId area(VkHvSpecTypeId::kArea.typeId());
  const VkHvTypeId length(VkHvSpecTypeId::kLength.typeId());
  units.addUnit(area, {}, 0.5, 0.0);
  units.addUnit(VkHvSpecTypeId::kLength, {}, 304.8, 0.0);
  units.addUnit(length, {}, 1.0, 0.0);  // the constant's entry stays
  ASSERT_NE(units.find(VkHvSpecTypeId::kArea), nullptr);
  EXPECT_EQ(units.find(VkHvSpecTypeId::kArea), units.find(area));
  EXPECT_EQ(units.scaleByUnit(VkHvSpecTypeId::kArea, 4.0), 2.0);
  EXPECT_EQ(units.find(length), units.find(VkHvSpecTypeId::kLength));
  EXPECT_EQ(units.getScale(length), 304.8);
  EXPECT_EQ(units.find(VkHvSpecTypeId::kVolume), nullptr);

  units.clear();
  EXPECT_EQ(units.find(VkHvSpecTypeId::kArea), nullptr);
  EXPECT_EQ(units.find(VkHvSpecTypeId::kLength), nullptr);
  units.addUnit(VkHvSpecTypeId::kVolume, {}, 3.0, 0.0);
  EXPECT_EQ(units.scaleByUnit(VkHvSpecTypeId::kVolume, 1.0), 3.0);
  EXPECT_EQ(units.scaleByUnit(VkHvTypeId(VkHvSpecTypeId::kVolume.typeId()), 1.0), 3.0);
}

TEST_F(UnitsAndTransformsTest, PointsAreScaledToTheExportLengthUnitVectorsAreNot) {
  getUnitRegistry().addUnit(VkHvSpecTypeId::kLength, {}, 304.8, 0.0);  // feet to millimetres
  expectPoint(TransformStack::transformPoint({1, 2, 0}), 304.8, 609.6, 0.0);
  const VkGeVector3d v = TransformStack::transformVector({1, 0, 0});
  EXPECT_EQ(v.x, 1.0);
  EXPECT_TRUE(TransformStack::product().isEqualTo(VkGeMatrix3d::kIdentity));
}

TEST_F(UnitsAndTransformsTest, TheLastPushedFrameActsFirst) {
  VkGeMatrix3d translation, rotation;
  translation.setToTranslation({10, 0, 0});
  rotation.setToRotation(M_PI / 2, VkGeVector3d::kZAxis);
  TransformStack::push(translation);
  TransformStack::push(rotation);
  // (1, 0, 0) turned a quarter about Z, then moved by 10 along X.
  expectPoint(TransformStack::transformPoint({1, 0, 0}), 10.0, 1.0, 0.0);
  const VkGeVector3d v = TransformStack::transformVector({1, 0, 0});
  EXPECT_NEAR(v.x, 0.0, 1e-12);
  EXPECT_NEAR(v.y, 1.0, 1e-12);
  VkGePoint3d viaProduct(1, 0, 0);
  viaProduct.transformBy(TransformStack::product());
  expectPoint(viaProduct, 10.0, 1.0, 0.0);
  TransformStack::pop();
  expectPoint(TransformStack::transformPoint({1, 0, 0}), 11.0, 0.0, 0.0);
}

TEST_F(UnitsAndTransformsTest, GuardsPopOnTheErrorPath) {
  VkGeMatrix3d translation;
  translation.setToTranslation({0, 0, 5});
  try {
    TransformStackGuard guard(translation);
    expectPoint(TransformStack::transformPoint({0, 0, 0}), 0, 0, 5);
    throw std::runtime_error("export of one element fails");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(TransformStack::isEmpty());
}

}  // namespace
}  // namespace WQ_IFCEXPORT
