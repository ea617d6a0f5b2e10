// Sweep hosts: gutters become IfcFlowSegments, one IfcPipeSegmentType
// "GUTTER" per type element however many gutters it has (an untyped gutter
// gets one of its own), each gutter with its own body; other sweep hosts
// become building element proxies; excluding IfcFlowSegment leaves the
// gutters out.

#include <gtest/gtest.h>

#include <set>

#include "src/exporters/mep_run.h"

namespace WQ_IFCEXPORT::testing {
namespace {

// A gutter with a 0.1 m square profile swept 4 m along x at height 3. The id doubles as the y of
// its path, which keeps the gutters apart. The text in more is spliced in between two members, so
// unless empty it must end with a comma.
std::string gutter(int id, const std::string& more) {
  return R"({"id": )" + std::to_string(id) + R"(, "class": "gutter", "level": 1, )" + more + R"(
     "profile": [[[-0.05, -0.05], [0.05, -0.05], [0.05, 0.05], [-0.05, 0.05], [-0.05, -0.05]]],
     "path": [[0, )" +
         std::to_string(id) + R"(, 3], [4, )" + std::to_string(id) + ", 3]]}";
}

// Gutters 10 and 11 share type 121, gutter 12 has no type, and the fascia 13 is the sweep host
// that is no gutter.
std::string gutterModel() {
  std::string model = mepModel(gutter(10, R"("type": 121,)") + ", " + gutter(11, R"("type": 121,)") + ", " +
                               gutter(12, "") + R"(, {"id": 13, "class": "fascia", "level": 1,
     "profile": [[[-0.01, -0.1], [0.01, -0.1], [0.01, 0.1], [-0.01, 0.1], [-0.01, -0.1]]],
     "path": [[0, 0, 3], [4, 0, 3]]})");
  const std::string families = R"("families": [)";
  // Puts the gutter family at the head of the list that mepModel already wrote. The inserted text
  // ends with a comma, so that list must hold a family, and the search text must match mepModel's
  // spelling exactly: replace throws when find gives npos.
  return model.replace(model.find(families), families.size(),
                       families + R"({"id": 120, "name": "Gutter", "kind": "system", "category": "GUTTERS",
                                      "types": [{"id": 121, "name": "Box 100"}]}, )");
}

TEST(SweepHosts, GuttersOfOneTypeShareOneTypeAndKeepTheirOwnBodies) {
  for (const int fileVersion : {4, 10}) {
    SCOPED_TRACE(fileVersion);
    MepRun run(gutterModel(), fileVersion);
    run.runAll();
    const VkArray<VkDAIObjectId> gutters = run.instances("IfcFlowSegment");
    ASSERT_EQ(gutters.size(), 3u);
    const VkArray<VkDAIObjectId> types = run.instances("IfcPipeSegmentType");
    // Three gutters but two types: one for type element 121 and one for the untyped gutter.
    ASSERT_EQ(types.size(), 2u);
    const VkDAIObjectId shared = run.typeOf(gutters[0]);
    EXPECT_EQ(run.typeOf(gutters[1]), shared);
    EXPECT_NE(run.typeOf(gutters[2]), shared);
    // Collects the GlobalIds of types and gutters together; 2 types and 3 gutters give 5 only if
    // no id is used twice.
    std::set<std::string> ids;
    for (const VkDAIObjectId& type : types) {
      EXPECT_EQ(run.text(type, "PredefinedType"), "GUTTER");
      ids.insert(run.text(type, "GlobalId"));
    }
    for (const VkDAIObjectId& product : gutters) {
      ids.insert(run.text(product, "GlobalId"));
      const VkArray<VkDAIObjectId> representations =
          run.refs(run.ref(product, "Representation"), "Representations");
      ASSERT_FALSE(representations.isEmpty());
      EXPECT_EQ(run.text(representations[0], "RepresentationIdentifier"), "Body");
      // A mapped representation would take its shape from a source that can be shared; gutters of
      // one type may differ in path, so each must hold its geometry directly.
      EXPECT_NE(run.text(representations[0], "RepresentationType"), "MappedRepresentation");
    }
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(run.text(shared, "Tag"), "121");
    const VkDAIObjectId fascia = run.only("IfcBuildingElementProxy");
    ASSERT_FALSE(fascia.isNull());
    // The predefined type of the proxy is checked for version 10 alone.
    if (fileVersion == 10) {
      EXPECT_EQ(run.kind(fascia, "PredefinedType"), "NOTDEFINED");
    }
  }
}

// The list names the segments only, yet their types must go too, or a type without any occurrence
// would stay behind. The fascia is exported under another entity and remains.
TEST(SweepHosts, ExcludingIfcFlowSegmentLeavesTheGuttersOutAndTheOthersIn) {
  MepRun run(gutterModel(), 10);
  // The options have to be set before runAll, which carries out the export.
  run.options().m_ExcludeList = {L"IfcFlowSegment"};
  run.runAll();
  EXPECT_TRUE(run.instances("IfcFlowSegment").isEmpty());
  EXPECT_TRUE(run.instances("IfcPipeSegmentType").isEmpty());
  EXPECT_EQ(run.instances("IfcBuildingElementProxy").size(), 1u);
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
