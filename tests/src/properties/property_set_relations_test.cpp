// The relations of property sets to their objects: one per set, in the
// order the sets were made whatever the order they were related in, each
// listing its objects once, in the order they were made.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "ifc/creators_properties.h"
#include "ifc/global_id.h"
#include "properties/property_set_relations.h"
#include "run/export_state.h"
#include "src/properties/property_export.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// Two walls of one type and a roof, the three objects the test relates sets to. The text opens
// with a comma because it continues a JSON object that modelText has begun.
const std::string kElements = R"(,
  "levels": [{"id": 20, "name": "L0", "elevation": 0}],
  "families": [
    {"id": 30, "name": "Basic Wall", "kind": "system", "category": "WALLS", "types": [{"id": 31, "name": "W"}]},
    {"id": 34, "name": "Basic Roof", "kind": "system", "category": "ROOFS", "types": [{"id": 35, "name": "R"}]}],
  "elements": [
    {"id": 40, "class": "wall", "type": 31, "level": 20, "locationLine": {"start": [0, 0, 0], "end": [5, 0, 0]},
     "geometry": [{"kind": "extrusion", "origin": [0, -0.1, 0], "loops": [[[0, 0], [5, 0], [5, 0.2], [0, 0.2], [0, 0]]], "depth": 3}]},
    {"id": 41, "class": "wall", "type": 31, "level": 20, "locationLine": {"start": [0, 4, 0], "end": [5, 4, 0]},
     "geometry": [{"kind": "extrusion", "origin": [0, 3.9, 0], "loops": [[[0, 0], [5, 0], [5, 0.2], [0, 0.2], [0, 0]]], "depth": 3}]},
    {"id": 42, "class": "roof", "type": 35, "level": 20,
     "geometry": [{"kind": "extrusion", "origin": [0, 0, 3], "loops": [[[0, 0], [5, 0], [5, 4], [0, 4], [0, 0]]], "depth": 0.2}]}])";

// Each call makes a new property and a new set with its own GUID, so the order of the calls is the
// order the relations are expected in.
VkDAIObjectId makeSet(VkDAI::Model& model, const wchar_t* name) {
  const VkDAIObjectId property =
      createIfcPropertySingleValue(&model, L"P", VkString(), VkRxValue(), VkDAIObjectId());
  return createIfcPropertySet(&model, generateGuid(), getOwnerHistory(), name, VkString(), {property});
}

TEST(PropertySetRelations, OneRelationPerSetInTheOrderTheSetsWereMade) {
  PropertyExport run(kElements, [](IfcProperties& o) { o.m_FileVersion = 9; });
  VkDAI::Model& model = run.model();
  const VkDAIObjectId wall = run.product(40);
  const VkDAIObjectId otherWall = run.product(41);
  const VkDAIObjectId roof = run.product(42);
  ASSERT_FALSE(wall.isNull() || otherWall.isNull() || roof.isNull());
  const VkDAIObjectId first = makeSet(model, L"First");
  const VkDAIObjectId second = makeSet(model, L"Second");
  // The export may have written relations of its own already; they are noted here so that only the
  // new ones are counted.
  const VkArray<VkDAIObjectId> before = run.run().instances("IfcRelDefinesByProperties");

  PropertySetRelations relations;
  // Second is related before First, otherWall before wall, and two pairs are repeated. Written
  // just as they come, these calls would give the relations in the wrong order and list objects
  // twice.
  relations.relate(second, roof);
  relations.relate(first, otherWall);
  relations.relate(first, wall);
  relations.relate(second, roof);
  relations.relate(first, otherWall);
  writePropertySetRelations(model, relations);
  // Writing also empties the collection, so a second write would not relate the sets again.
  EXPECT_TRUE(relations.empty());

  std::vector<VkDAIObjectId> written;
  for (const VkDAIObjectId& relation : run.run().instances("IfcRelDefinesByProperties")) {
    if (!before.contains(relation)) written.push_back(relation);
  }
  // Ids sort in the order the instances were made, so the first relation written comes first.
  std::sort(written.begin(), written.end());
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(run.run().ref(written[0], "RelatingPropertyDefinition"), first);
  // The expected order of the walls is taken from their ids, so the test does not depend on which
  // wall the export made first.
  std::vector<VkDAIObjectId> walls{wall, otherWall};
  std::sort(walls.begin(), walls.end());
  const VkArray<VkDAIObjectId> firstObjects = run.run().refs(written[0], "RelatedObjects");
  EXPECT_EQ(std::vector<VkDAIObjectId>(firstObjects.begin(), firstObjects.end()), walls);
  EXPECT_EQ(run.run().ref(written[1], "RelatingPropertyDefinition"), second);
  // The roof was related to this set twice and is listed once.
  const VkArray<VkDAIObjectId> secondObjects = run.run().refs(written[1], "RelatedObjects");
  EXPECT_EQ(std::vector<VkDAIObjectId>(secondObjects.begin(), secondObjects.end()),
            std::vector<VkDAIObjectId>{roof});
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
