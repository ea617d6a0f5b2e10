// Element groups become IfcGroup in every schema, IfcBuildingSystem and
// IfcFurniture (without placement and representation) from IFC4 on, by
// their class mapping; a group already exported as another class is refused
// before anything of it is written.

#include <gtest/gtest.h>

#include "exporters/building_element_exporters.h"
#include "hv/vk_hv_group.h"
#include "ifc/assembly_group_registries.h"
#include "ifc/product_collector.h"
#include "kernel/vk_error.h"
#include "src/exporters/mep_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Element 20 is the group and element 10 its one member; the refusal test opens the group by that
// number. An empty exportAs drops the whole "parameters" object, so the group has no mapping at
// all, which is not the same as a mapping to an empty name.
std::string groupModel(const char* exportAs) {
  const std::string parameters =
      *exportAs ? std::string(R"(, "parameters": {"IFC_EXPORT_ELEMENT_AS": ")") + exportAs + "\"}" : "";
  return mepModel(R"({"id": 10, "class": "familyInstance", "type": 105, "level": 1},
    {"id": 20, "class": "group", "name": "Set", "members": [10])" +
                  parameters + "}");
}

struct GroupCase {
  const char* exportAs;
  int fileVersion;
  const char* entity;  // "" when nothing is written
};

TEST(ElementGroups, TheMappedClassWhereTheSchemaHasIt) {
  const GroupCase cases[] = {{"", 4, "IfcGroup"},
                             {"", 10, "IfcGroup"},
                             {"IfcBuildingSystem", 4, ""},
                             {"IfcBuildingSystem", 10, "IfcBuildingSystem"},
                             {"IfcFurniture", 4, ""},
                             {"IfcFurniture", 10, "IfcFurniture"},
                             {"IfcFurniture", 11, "IfcFurniture"}};
  // The three classes are counted in each case, so a group that falls back to IfcGroup where its
  // mapped class is not available fails as well: IfcBuildingSystem in version 4 must leave three
  // counts of 0.
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(std::string(c.exportAs) + " " + std::to_string(c.fileVersion));
    MepRun run(groupModel(c.exportAs), c.fileVersion);
    run.runAll();
    for (const char* entity : {"IfcGroup", "IfcBuildingSystem", "IfcFurniture"}) {
      // The std::string on one side makes this a comparison of text; two const char pointers would
      // be compared by address.
      EXPECT_EQ(run.instances(entity).size(), entity == std::string(c.entity) ? 1u : 0u) << entity;
    }
    if (std::string(c.entity) == "IfcFurniture") {
      const VkDAIObjectId furniture = run.only("IfcFurniture");
      EXPECT_FALSE(run.isSet(furniture, "ObjectPlacement"));
      EXPECT_FALSE(run.isSet(furniture, "Representation"));
    }
  }
}

// The list names IfcGroup while the group is mapped to IfcBuildingSystem, so the exclusion has to
// be tested on the general class too, not just on the mapped one.
TEST(ElementGroups, AnExcludedIfcGroupWritesNoGroupOfAnyClass) {
  MepRun run(groupModel("IfcBuildingSystem"), 10);
  run.options().m_ExcludeList = {L"IfcGroup"};
  run.runAll();
  EXPECT_TRUE(run.instances("IfcBuildingSystem").isEmpty());
}

TEST(ElementGroups, AGroupOfAnotherClassIsRefusedBeforeItIsWritten) {
  MepRun run(groupModel(""), 10);
  // Only the set-up runs, so the group is still unexported when its registry entry is made by hand
  // and the exporter is called directly.
  run.setUp();
  EntityTypeInfo other;
  other.setFromClassName(run.model(), "IfcBuildingSystem", "NOTDEFINED");
  const VkSmartPtr<VkHvElementGroup> group(run.database().getObjectId(20, false).openAs<VkHvElement>().get());
  getGroupRegistry().setGroupEntityType(group->objectId(), other);
  ProductCollector collector(true);
  EXPECT_THROW(static_cast<void>(exportElementGroup(*run.model(), *group, collector)), VkError);
  collector.close();
  // The count proves the order inside the exporter: a check made after the instance was created
  // would throw too, but leave an IfcGroup behind.
  EXPECT_TRUE(run.instances("IfcGroup").isEmpty());
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
