/*
 * Runs the final-relations phase over a small model and reads back the groups written for an MEP
 * system and for cable trays. SystemRun prepares the spatial elements, then creates a proxy
 * product for each element by hand and enters it in the port registry. A test adds duct members to
 * the connection registry where it needs them, calls createFinalRelations and checks the resulting
 * instances. Both registries are reached through global accessors and must be filled before that
 * call.
 */
#include <gtest/gtest.h>

#include <string>

#include "ifc/creators_elements.h"
#include "ifc/global_id.h"
#include "run/connector_registries.h"
#include "run/export_state.h"
#include "src/structure/structure_run.h"

using namespace WQ_IFCEXPORT;
using WQ_IFCEXPORT::testing::modelText;
using WQ_IFCEXPORT::testing::StructureRun;

namespace {

// Elements 10 to 13 as products with ports; a duct system 30 of type 31
// holding 10 and 11, and the cable trays 12 and 13 in the systems their
// "IfcSystem" parameter names.
class SystemRun : public StructureRun {
 public:
  // The tray names are pasted between JSON quotes as they are, so they must hold no quote or
  // backslash. baseEquipment is a whole JSON member with its leading comma, placed after
  // "members".
  SystemRun(int fileVersion, const char* trayOne, const char* trayTwo, const char* baseEquipment = "")
      : StructureRun(
            modelText(std::string(R"(, "parameters": [{"id": 90, "name": "IfcSystem", "storage": "text"}],
          "levels": [{"id": 1, "name": "Ground", "elevation": 0}],
          "families": [{"id": 40, "name": "Duct System", "kind": "system", "category": "DUCT_SYSTEM",
                        "types": [{"id": 31, "name": "Supply Air", "class": "systemType"}]}],
          "elements": [{"id": 10, "class": "directShape", "level": 1}, {"id": 11, "class": "directShape", "level": 1},
                       {"id": 12, "class": "directShape", "level": 1, "parameters": {"IfcSystem": ")") +
                      trayOne + R"("}},
                       {"id": 13, "class": "directShape", "level": 1, "parameters": {"IfcSystem": ")" +
                      trayTwo +
                      R"("}},
                       {"id": 30, "class": "mepSystem", "name": "SA 1", "type": 31, "members": [10, 11])" +
                      baseEquipment + "}]")) {
    // The version must be set before setUp, which creates the file and model from it.
    options().m_FileVersion = fileVersion;
    setUp();
    exportSpatialElements();
    PortRegistry& ports = getPortRegistry();
    for (const VkHvHandle id : {10, 11, 12, 13}) {
      const VkHvObjectId element = database().getObjectId(id, false);
      m_products[id] =
          createIfcBuildingElementProxy(model(), nullptr, generateGuid(), getOwnerHistory(), {}, {}, "");
      ports.recordElement(element, m_products[id]);
    }
    // The list is replaced as a whole, with 12 ahead of 13, so the cable test can tell this order
    // from the order of the systems written.
    ports.cableElements() = {database().getObjectId(12, false), database().getObjectId(13, false)};
  }
  // Members go to the registry in the order given, repeats included. An empty list makes no call
  // at all, so system 30 is then not registered here.
  void recordDuctSystem(const VkArray<VkDAIObjectId>& members) {
    for (const VkDAIObjectId& member : members)
      getConnectionRegistry().addSystemMember(database().getObjectId(30, false), member);
  }
  // Looking up an id other than 10 to 13 inserts a default id into the map, which is also why this
  // method is not const.
  VkDAIObjectId product(VkHvHandle id) { return m_products[id]; }
  // Gives the first group relation that points at the system, or a default id when there is none.
  VkDAIObjectId assignmentOf(const VkDAIObjectId& system) {
    for (const VkDAIObjectId& relation : instances("IfcRelAssignsToGroup")) {
      if (ref(relation, "RelatingGroup") == system) return relation;
    }
    return VkDAIObjectId();
  }

 private:
  std::map<VkHvHandle, VkDAIObjectId> m_products;
};

TEST(Systems, AnMepSystemGroupsItsMembersOnceAndServesTheFacility) {
  SystemRun run(10, "", "");
  // Product 11 comes first and twice: the group must keep the order of first recording, 11 then
  // 10, not the model's order 10, 11.
  run.recordDuctSystem({run.product(11), run.product(10), run.product(11)});
  run.createFinalRelations();
  const VkDAIObjectId system = run.only("IfcDistributionSystem");
  ASSERT_FALSE(system.isNull());
  EXPECT_EQ(run.text(system, "Name"), "SA 1");
  EXPECT_EQ(run.text(system, "ObjectType"), "Supply Air");
  EXPECT_EQ(run.text(system, "PredefinedType"), "NOTDEFINED");
  const VkDAIObjectId assignment = run.assignmentOf(system);
  EXPECT_EQ(run.refs(assignment, "RelatedObjects"),
            VkArray<VkDAIObjectId>({run.product(11), run.product(10)}));
  EXPECT_FALSE(run.isSet(assignment, "RelatedObjectsType"));
  const VkDAIObjectId service = run.only("IfcRelServicesBuildings");
  EXPECT_EQ(run.refs(service, "RelatedBuildings"), VkArray<VkDAIObjectId>({getFacilityInstance()}));
}

TEST(Systems, ASystemHoldsItsBaseEquipmentOnceWhenItWasExported) {
  {
    // Only product 10 is recorded, so 12 can come only from the base equipment and is expected
    // after the members. The block ends this run before the next one starts.
    SystemRun run(10, "", "", R"(, "baseEquipment": 12)");
    run.recordDuctSystem({run.product(10)});
    run.createFinalRelations();
    EXPECT_EQ(run.refs(run.assignmentOf(run.only("IfcDistributionSystem")), "RelatedObjects"),
              VkArray<VkDAIObjectId>({run.product(10), run.product(12)}));
  }
  SystemRun run(10, "", "", R"(, "baseEquipment": 12)");
  // Here 12 is both a member and the base equipment, and 10 is repeated, yet the group must still
  // hold just 10 and 12.
  run.recordDuctSystem({run.product(10), run.product(12), run.product(10)});
  run.createFinalRelations();
  const VkDAIObjectId system = run.only("IfcDistributionSystem");
  ASSERT_FALSE(system.isNull());
  EXPECT_EQ(run.refs(run.assignmentOf(system), "RelatedObjects"),
            VkArray<VkDAIObjectId>({run.product(10), run.product(12)}));
}

// The model lists 10 and 11 as members of system 30 and both have products, but without registry
// entries no system may appear.
TEST(Systems, ASystemWithoutExportedMembersIsNotWritten) {
  SystemRun run(10, "", "");
  run.recordDuctSystem({});
  run.createFinalRelations();
  EXPECT_TRUE(run.instances("IfcDistributionSystem").isEmpty());
}

struct SchemaCase {
  int fileVersion;
  const char* entity;
  const char* objectsType;
};

class SystemSchemaTest : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(SystemSchemaTest, OlderSchemasWriteIfcSystemAndSomeTypeTheirMembers) {
  SystemRun run(GetParam().fileVersion, "", "");
  run.recordDuctSystem({run.product(10)});
  run.createFinalRelations();
  const VkDAIObjectId system = run.only(GetParam().entity);
  ASSERT_FALSE(system.isNull());
  EXPECT_EQ(run.text(run.assignmentOf(system), "RelatedObjectsType"), GetParam().objectsType);
}

// Versions 3 and 4 share the entity IfcSystem, but the literal PRODUCT is expected for 3 alone.
INSTANTIATE_TEST_SUITE_P(Schemas, SystemSchemaTest,
                         ::testing::Values(SchemaCase{3, "IfcSystem", "PRODUCT"},
                                           SchemaCase{4, "IfcSystem", ""},
                                           SchemaCase{11, "IfcDistributionSystem", ""}));

// No duct member is recorded, so both systems come from the trays. Each pass builds a complete run
// of its own, and the collected names and GlobalIds must match between the two.
TEST(Systems, CableCarriersMakeOneSystemPerNameWithStableGlobalIds) {
  std::string guids[2];
  for (std::string& guid : guids) {
    SystemRun run(10, "Power", "Data");
    run.createFinalRelations();
    const VkArray<VkDAIObjectId> systems = run.instances("IfcDistributionSystem");
    ASSERT_EQ(systems.size(), 2u);
    for (const VkDAIObjectId& system : systems)
      guid += run.text(system, "Name") + run.text(system, "GlobalId");
    EXPECT_EQ(run.refs(run.assignmentOf(systems[0]), "RelatedObjects").size(), 1u);
  }
  EXPECT_EQ(guids[0], guids[1]);
  // Tests that the text starts with "Data": that system comes first although its tray, 13, is
  // listed after the "Power" tray 12.
  EXPECT_EQ(guids[0].rfind("Data", 0), 0u);
}

}  // namespace
