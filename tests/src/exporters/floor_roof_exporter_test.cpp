/*
 * Exports a floor or one of two roofs through a complete run and reads the written instances back
 * to check how body, type, material and containment are spread over them. What differs between the
 * roofs is where the body goes: an extrusion is handed to a slab below the roof, other geometry
 * stays on the roof itself. Options have to be changed between making the run and calling run(),
 * and instances can be read only afterwards.
 */
#include <gtest/gtest.h>

#include "ifc/global_id.h"
#include "ifc/instance_readers.h"
#include "src/exporters/host_exporter_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::HostExporterRun;
using WQ_IFCEXPORT::testing::kFlatRoof;
using WQ_IFCEXPORT::testing::kFloor;
using WQ_IFCEXPORT::testing::kMeshRoof;

namespace {

constexpr int kIfc2x3 = 3;
constexpr int kIfc4DesignTransfer = 10;
constexpr int kIfc4x3 = 11;

struct FloorCase {
  int fileVersion;
  const char* predefinedType;  // nullptr: not written
};

class FloorSlab : public ::testing::TestWithParam<FloorCase> {};

TEST_P(FloorSlab, IsOneSlabWithBodyTypeAndContainment) {
  const FloorCase& c = GetParam();
  HostExporterRun run(kFloor, c.fileVersion);
  run.run();
  const VkDAIObjectId slab = run.only("IfcSlab");
  ASSERT_FALSE(slab.isNull()) << "FileVersion " << c.fileVersion;
  // With nullptr the check is skipped; it does not turn into a check that the attribute is unset.
  if (c.predefinedType) {
    EXPECT_EQ(run.kind(slab, "PredefinedType"), c.predefinedType);
  }
  EXPECT_FALSE(run.representation(slab, "Body").isNull());
  EXPECT_TRUE(run.isContainedInStorey(slab));
  const VkArray<VkDAIObjectId> types = run.typesOf(slab);
  ASSERT_EQ(types.size(), 1u);
  EXPECT_EQ(run.entityName(types[0]), "IfcSlabType");
  EXPECT_EQ(run.materialEntitiesOf(slab), VkArray<std::string>{"IfcMaterialLayerSetUsage"});
}

INSTANTIATE_TEST_SUITE_P(Schemas, FloorSlab,
                         ::testing::Values(FloorCase{kIfc2x3, nullptr},
                                           FloorCase{kIfc4DesignTransfer, "FLOOR"},
                                           FloorCase{kIfc4x3, "FLOOR"}));

// The parameterised tests register as Schemas/FloorSlab, so this plain test forms a suite of its
// own and does not mix fixtures with them.
TEST(FloorSlab, AnExcludedSlabIsNotWritten) {
  HostExporterRun run(kFloor, kIfc4DesignTransfer);
  run.options().m_ExcludeList = {L"IfcSlab"};
  run.run();
  // The type must go with its slab; the sum is 0 only when neither was written.
  EXPECT_EQ(run.count("IfcSlab") + run.count("IfcSlabType"), 0u);
}

TEST(Roof, AnExtrudedRoofLeavesItsBodyToAnAggregatedRoofSlab) {
  HostExporterRun run(kFlatRoof, kIfc4DesignTransfer);
  run.run();
  const VkDAIObjectId roof = run.only("IfcRoof");
  ASSERT_FALSE(roof.isNull());
  EXPECT_FALSE(run.isSet(roof, "Representation"));
  EXPECT_TRUE(run.isContainedInStorey(roof));
  const VkDAIObjectId slab = run.only("IfcSlab");
  ASSERT_FALSE(slab.isNull());
  EXPECT_EQ(run.kind(slab, "PredefinedType"), "ROOF");
  // The slab's name counts from 1, while its GlobalId below is derived from element 3000 with
  // index 2. Changing that index would give the slab another GlobalId in later exports of the same
  // model.
  EXPECT_EQ(run.text(slab, "Name"), run.text(roof, "Name") + ":1");
  EXPECT_FALSE(run.representation(slab, "Body").isNull());
  EXPECT_FALSE(run.isContainedInStorey(slab)) << "the slab is a part of its roof";
  const VkHvElement& element = *run.database().getObjectId(3000, false).openAs<VkHvElement>();
  EXPECT_EQ(getGlobalIdString(slab), getElementIndexedGuid(&element, 2).toString());

  // The related objects are compared as a whole list, so a relation that holds the slab along with
  // another part does not count.
  bool found = false;
  for (const VkDAIObjectId& relation : run.instances("IfcRelAggregates"))
    found = found || (run.ref(relation, "RelatingObject") == roof &&
                      run.refs(relation, "RelatedObjects") == VkArray<VkDAIObjectId>{slab});
  EXPECT_TRUE(found) << "the roof aggregates its slab";
  ASSERT_EQ(run.typesOf(roof).size(), 1u);
  EXPECT_EQ(run.entityName(run.typesOf(roof)[0]), "IfcRoofType");
  ASSERT_EQ(run.typesOf(slab).size(), 1u);
  EXPECT_EQ(run.entityName(run.typesOf(slab)[0]), "IfcSlabType");
}

// The counterpart of the extruded roof: the body must not be written twice, so no slab may appear
// beside a roof that has its own.
TEST(Roof, ARoofThatIsNoExtrusionCarriesItsBody) {
  HostExporterRun run(kMeshRoof, kIfc4DesignTransfer);
  run.run();
  const VkDAIObjectId roof = run.only("IfcRoof");
  ASSERT_FALSE(roof.isNull());
  EXPECT_FALSE(run.representation(roof, "Body").isNull());
  EXPECT_EQ(run.count("IfcSlab"), 0u);
}

TEST(Roof, BeforeIfc4TheRoofHasAShapeTypeAndNoTypeObject) {
  HostExporterRun run(kMeshRoof, kIfc2x3);
  run.run();
  const VkDAIObjectId roof = run.only("IfcRoof");
  ASSERT_FALSE(roof.isNull());
  EXPECT_EQ(run.text(roof, "ShapeType"), "NOTDEFINED");
  EXPECT_TRUE(run.typesOf(roof).isEmpty());
}

}  // namespace
