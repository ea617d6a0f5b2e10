// Family instances exported through the run: furniture sharing one type
// object through mapped items, doors and windows with their types, and the
// openings they cut in their wall, in each schema.

#include <gtest/gtest.h>

#include <set>

#include "hv/vk_hv_family_instance.h"
#include "ifc/creators_geometry.h"
#include "ifc/element_instance_registry.h"
#include "ifc/level_registry.h"
#include "module/export_run.h"
#include "src/exporters/family_model.h"
#include "src/structure/structure_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

struct SchemaCase {
  int fileVersion;
  const char* furniture;
  const char* doorType;
  const char* windowType;
};

const SchemaCase kSchemas[] = {
    {4, "IfcFurnishingElement", "IfcDoorStyle", "IfcWindowStyle"},
    {10, "IfcFurniture", "IfcDoorType", "IfcWindowType"},
    {11, "IfcFurniture", "IfcDoorType", "IfcWindowType"},
};

class FamilyRun : public StructureRun {
 public:
  explicit FamilyRun(int fileVersion, const std::string& doorTypeParameters = "",
                     const std::string& extraElements = "")
      : StructureRun(familyModelText(doorTypeParameters, extraElements)) {
    options().m_FileVersion = fileVersion;
    run();
  }

  // The occurrences the type object is related to by IfcRelDefinesByType.
  std::set<VkDAIObjectId> occurrences(const VkDAIObjectId& type) const {
    std::set<VkDAIObjectId> related;
    for (const VkDAIObjectId& relation : instances("IfcRelDefinesByType"))
      if (ref(relation, "RelatingType") == type)
        for (const VkDAIObjectId& object : refs(relation, "RelatedObjects")) related.insert(object);
    return related;
  }
  // The representation map the product's only mapped item shows.
  VkDAIObjectId mappedSource(const VkDAIObjectId& product) const {
    const VkDAIObjectId shape = ref(product, "Representation");
    if (shape.isNull()) return VkDAIObjectId();
    const VkArray<VkDAIObjectId> representations = refs(shape, "Representations");
    if (representations.isEmpty()) return VkDAIObjectId();
    const VkDAIObjectId body = representations[0];
    EXPECT_EQ(text(body, "RepresentationIdentifier"), "Body");
    EXPECT_EQ(text(body, "RepresentationType"), "MappedRepresentation");
    const VkArray<VkDAIObjectId> items = refs(body, "Items");
    return items.size() == 1 ? ref(items[0], "MappingSource") : VkDAIObjectId();
  }
};

TEST(FamilyInstanceExportTest, InstancesOfOneSymbolShareTheirTypeObjectAndItsMaps) {
  for (const SchemaCase& schema : kSchemas) {
    SCOPED_TRACE(schema.fileVersion);
    FamilyRun run(schema.fileVersion);
    const VkArray<VkDAIObjectId> chairs = run.instances(schema.furniture);
    ASSERT_EQ(chairs.size(), 2u);
    const VkDAIObjectId chairType = run.only("IfcFurnitureType");
    ASSERT_FALSE(chairType.isNull());
    EXPECT_EQ(run.occurrences(chairType), (std::set<VkDAIObjectId>{chairs[0], chairs[1]}));
    const VkDAIObjectId map = run.mappedSource(chairs[0]);
    EXPECT_TRUE(map.isValid());
    EXPECT_EQ(run.mappedSource(chairs[1]), map);
    EXPECT_EQ(run.refs(chairType, "RepresentationMaps").size(), 1u);
    EXPECT_NE(run.ref(chairs[0], "ObjectPlacement"), run.ref(chairs[1], "ObjectPlacement"));
  }
}

TEST(FamilyInstanceExportTest, DoorsAndWindowsGetTheirTypesAndProperties) {
  for (const SchemaCase& schema : kSchemas) {
    SCOPED_TRACE(schema.fileVersion);
    FamilyRun run(schema.fileVersion, R"("Operation": "Single Swing Right")");
    const VkDAIObjectId door = run.only("IfcDoor");
    const VkDAIObjectId window = run.only("IfcWindow");
    const VkDAIObjectId doorType = run.only(schema.doorType);
    ASSERT_FALSE(door.isNull());
    ASSERT_FALSE(window.isNull());
    ASSERT_FALSE(doorType.isNull());
    EXPECT_EQ(run.occurrences(doorType), std::set<VkDAIObjectId>{door});
    EXPECT_EQ(run.occurrences(run.only(schema.windowType)), std::set<VkDAIObjectId>{window});
    EXPECT_EQ(run.text(doorType, "OperationType"), "SINGLE_SWING_RIGHT");
    // The lining and the one panel of the door type.
    EXPECT_EQ(run.refs(doorType, "HasPropertySets").size(), 2u);
    if (schema.fileVersion == 4) {
      EXPECT_FALSE(run.isSet(door, "OperationType"));
    } else if (schema.fileVersion == 10) {
      // The door leaves to its type the operation and kind the type gives.
      EXPECT_FALSE(run.isSet(door, "OperationType"));
      EXPECT_EQ(run.kind(door, "OperationType"), "SINGLE_SWING_RIGHT");
      EXPECT_FALSE(run.isSet(door, "PredefinedType"));
      EXPECT_EQ(run.kind(door, "PredefinedType"), "DOOR");
    }
  }
}

TEST(FamilyInstanceExportTest, DoorsAndWindowsFillTheOpeningsTheyCutInTheirWall) {
  for (const SchemaCase& schema : kSchemas) {
    SCOPED_TRACE(schema.fileVersion);
    FamilyRun run(schema.fileVersion);
    const VkDAIObjectId door = run.only("IfcDoor");
    const VkDAIObjectId window = run.only("IfcWindow");
    ASSERT_FALSE(door.isNull());
    ASSERT_FALSE(window.isNull());

    std::set<VkDAIObjectId> filled;
    for (const VkDAIObjectId& fills : run.instances("IfcRelFillsElement")) {
      const VkDAIObjectId opening = run.ref(fills, "RelatingOpeningElement");
      filled.insert(run.ref(fills, "RelatedBuildingElement"));
      // The filling is placed relative to its opening.
      EXPECT_EQ(
          run.ref(run.ref(run.ref(fills, "RelatedBuildingElement"), "ObjectPlacement"), "PlacementRelTo"),
          run.ref(opening, "ObjectPlacement"));
    }
    EXPECT_EQ(filled, (std::set<VkDAIObjectId>{door, window}));
    const VkArray<VkDAIObjectId> voids = run.instances("IfcRelVoidsElement");
    EXPECT_EQ(voids.size(), 2u);
    for (const VkDAIObjectId& relation : voids)
      EXPECT_EQ(run.entityName(run.ref(relation, "RelatingBuildingElement")).rfind("IfcWall", 0), 0u);
    // From the cut, in millimetres.
    EXPECT_NEAR(run.real(door, "OverallHeight"), 2100.0, 1e-6);
    EXPECT_NEAR(run.real(door, "OverallWidth"), 900.0, 1e-6);
  }
}

// A door that cuts no opening takes its size from its parameters alone;
// without them it has none, never a size of 0.
TEST(FamilyInstanceExportTest, AFreeDoorWithoutSizeParametersHasNoOverallSize) {
  const char* freeDoor =
      R"(, {"class": "familyInstance", "id": 1010, "name": "Free Door", "type": 141, "level": 3,
            "origin": [2, 4, 0]})";
  for (const SchemaCase& schema : kSchemas) {
    SCOPED_TRACE(schema.fileVersion);
    FamilyRun run(schema.fileVersion, "", freeDoor);
    const VkArray<VkDAIObjectId> doors = run.instances("IfcDoor");
    ASSERT_EQ(doors.size(), 2u);
    for (const VkDAIObjectId& door : doors) {
      if (run.text(door, "Name") != "Free Door") continue;
      EXPECT_FALSE(run.isSet(door, "OverallHeight"));
      EXPECT_FALSE(run.isSet(door, "OverallWidth"));
    }
  }
}

// A door moved into its opening leaves its old placement to whatever is
// still placed relative to it; the final clean-up removes it when nothing is.
TEST(FamilyInstanceExportTest, ADoorMovedIntoItsOpeningKeepsThePlacementOthersStandOn) {
  StructureRun run(familyModelText());
  run.options().m_FileVersion = 10;
  run.setUp();
  run.exportSpatialElements();
  exportNonSpatialElements();
  const VkDAIObjectId door = run.only("IfcDoor");
  const VkDAIObjectId before = run.ref(door, "ObjectPlacement");
  const VkDAIObjectId standing =
      createIfcLocalPlacement(run.model(), before, run.ref(before, "RelativePlacement"));
  run.createFinalRelations();
  EXPECT_NE(run.ref(door, "ObjectPlacement"), before);
  EXPECT_TRUE(before.isValid());
  EXPECT_EQ(run.ref(standing, "PlacementRelTo"), before);
}

struct RouteCase {
  const char* exportAs;
  const char* entity;
  unsigned count;
};

TEST(FamilyInstanceExportTest, RoutedByTheMappedClass) {
  const RouteCase cases[] = {
      {"IfcBeam", "IfcBeam", 1},
      // Put aside first, exported when the cached-railing phase sends it again.
      {"IfcRailing", "IfcRailing", 1},
      {"IfcBuildingElementProxy", "IfcBuildingElementProxy", 1},
      {"IfcWallStandardCase", "IfcWallStandardCase", 1},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.exportAs);
    StructureRun run(familyModelText(
        "",
        std::string(R"(, {"class": "familyInstance", "id": 1020, "name": "Routed", "type": 163, "level": 3,
                              "origin": [6, 3, 0], "parameters": {"IFC_EXPORT_ELEMENT_AS": ")") +
            c.exportAs + R"("}})"));
    run.options().m_FileVersion = 10;
    run.run();
    const VkArray<VkDAIObjectId> routed = run.instances(c.entity);
    ASSERT_EQ(routed.size(), c.count);
    if (std::string(c.entity) == "IfcBeam") {
      // The beam's kind is its type's, which the beam then leaves unset.
      const VkArray<VkDAIObjectId> types = run.instances("IfcBeamType");
      ASSERT_EQ(types.size(), 1u);
      EXPECT_EQ(run.text(types[0], "PredefinedType"), "BEAM");
      EXPECT_EQ(run.text(routed[0], "PredefinedType"), "");
    }
  }

  // An invisible instance makes nothing.
  StructureRun hidden(familyModelText());
  hidden.options().m_FileVersion = 10;
  hidden.database().getObjectId(kFirstChairId, false).openAs<VkHvFamilyInstance>()->setInvisible(true);
  hidden.run();
  EXPECT_EQ(hidden.instances("IfcFurniture").size(), 1u);
}

// The dispatcher asks the rows that read the category before the row of the
// element's class, for every element: a chair drawn in the curtain wall
// category is left to a curtain wall, though the chairs of its class before
// it are exported as furniture.
TEST(FamilyInstanceExportTest, OneInTheCurtainWallCategoryIsLeftToItsCurtainWall) {
  StructureRun run(
      familyModelText("", R"(, {"class": "familyInstance", "id": 1020, "name": "Panel", "type": 163,
                                            "level": 3, "origin": [6, 3, 0], "category": -2000090})"));
  run.options().m_FileVersion = 10;
  run.run();
  EXPECT_EQ(run.instances("IfcFurniture").size(), 2u);
  EXPECT_TRUE(getExportedElementRegistry().find(run.database().getObjectId(1020, false)).isNull());
}

// Parts of an assembly are contained through their assembly, beams and
// members as much as columns: none of them is put into its level's storey.
TEST(FamilyInstanceExportTest, FramingInAnAssemblyIsNotContainedInItsLevel) {
  std::string parts;
  const char* const entities[] = {"IfcBeam", "IfcMember", "IfcColumn"};
  for (int i = 0; i < 3; ++i) {
    parts += R"(, {"class": "familyInstance", "id": )" + std::to_string(1020 + i) +
             R"(, "type": 163, "level": 3, "origin": [)" + std::to_string(6 + 2 * i) +
             R"(, 3, 0], "parameters": {"IFC_EXPORT_ELEMENT_AS": ")" + entities[i] + R"("}})";
  }
  parts += R"(, {"id": 1030, "class": "assembly", "members": [1020, 1021, 1022]})";
  StructureRun run(familyModelText("", parts));
  run.options().m_FileVersion = 10;
  run.run();
  const VkLevelInfoPtr level = getLevelRegistry().findLevelInfo(run.database().getObjectId(3, false));
  ASSERT_TRUE(level);
  for (const char* entity : entities) {
    SCOPED_TRACE(entity);
    const VkArray<VkDAIObjectId> products = run.instances(entity);
    ASSERT_EQ(products.size(), 1u);
    EXPECT_FALSE(level->containedElements().contains(products[0]));
  }
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
