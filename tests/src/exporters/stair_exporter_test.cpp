// Stairs as the export writes them: a component stair as a container with
// its flights, landings and stringers, a stair drawn as one element as one
// body, and the copies of a stair on each further storey it spans.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "src/exporters/stair_model.h"

using namespace WQ_IFCEXPORT::testing;

namespace {

// FileVersion values handed to StairRun. The tests that loop over schemas compare with kIfc2x3
// where IFC2X3 expects other attributes or another number of instances.
constexpr int kIfc2x3 = 4;
constexpr int kIfc4 = 10;
constexpr int kIfc4x3 = 11;

// Spliced in behind the closing brace of the stair's parameters, so it has to start with a comma.
// Level 3803 is the Roof at 9 m; with a stair 3 m high that leaves bases at 0, 3 and 6 m.
const std::string kOverThreeStoreys = R"(, "multistoryTopLevel": 3803)";

// Keeps the order of RelatedObjects, so comparing the result checks the sequence of the parts as
// well as their names. A container without an aggregation gives an empty list.
std::vector<std::string> partNames(const StairRun& run, const VkDAIObjectId& container) {
  std::vector<std::string> names;
  for (const VkDAIObjectId& part : run.partsOf(container))
    names.push_back(run.entityName(part) + " " + run.text(part, "Name"));
  return names;
}

// Runs, landings and stringers are numbered separately: the flight behind Landing 1 is Run 2, and
// the stringer starts again at 1.
TEST(StairExport, AComponentStairAggregatesItsPartsInOrderNamedAfterIt) {
  StairRun run(componentStair(), kIfc4);
  run.run();
  const VkDAIObjectId stair = run.only("IfcStair");
  // The container has no shape of its own; the geometry sits in its parts.
  EXPECT_TRUE(run.ref(stair, "Representation").isNull());
  EXPECT_EQ(run.storeyOf(stair), "Level 0");
  EXPECT_EQ(partNames(run, stair),
            (std::vector<std::string>{"IfcStairFlight S:3000 Run 1", "IfcSlab S:3000 Landing 1",
                                      "IfcStairFlight S:3000 Run 2", "IfcMember S:3000 Stringer 1"}));
  for (const VkDAIObjectId& part : run.partsOf(stair)) {
    const std::string name = run.text(part, "Name");
    EXPECT_FALSE(run.representation(part, "Body").isNull()) << name;
    // A part belongs to a storey only through its stair. An empty name means that no spatial
    // containment relation lists the part directly.
    EXPECT_EQ(run.storeyOf(part), "") << name;
    // Placing the parts relative to the stair lets a copy move as a whole when only its container
    // is placed on another storey.
    EXPECT_EQ(run.ref(run.ref(part, "ObjectPlacement"), "PlacementRelTo"), run.ref(stair, "ObjectPlacement"))
        << name;
  }
  EXPECT_EQ(run.kind(stair, "PredefinedType"), "HALF_TURN_STAIR");
}

// Riser and tread figures under each schema's names; predefined types from
// IFC4 on (IFC4X3 included), the stair's type as ShapeType before.
TEST(StairExport, FlightsCarryTheirFiguresAndTypesInEverySchema) {
  struct SchemaCase {
    int fileVersion;
    const char* risers;
    const char* stairType;
  };
  // Besides the renamed riser attribute, the rows differ in where the stair's own type is stored;
  // the expected value HALF_TURN_STAIR is the same in the three schemas.
  for (const SchemaCase& c : {SchemaCase{kIfc2x3, "NumberOfRiser", "ShapeType"},
                              SchemaCase{kIfc4, "NumberOfRisers", "PredefinedType"},
                              SchemaCase{kIfc4x3, "NumberOfRisers", "PredefinedType"}}) {
    StairRun run(componentStair(), c.fileVersion);
    run.run();
    const std::string what = "FileVersion " + std::to_string(c.fileVersion);
    EXPECT_EQ(run.kind(run.only("IfcStair"), c.stairType), "HALF_TURN_STAIR") << what;
    const VkDAIObjectId flight = run.instances("IfcStairFlight")[0];
    EXPECT_EQ(run.integer(flight, c.risers), 8) << what;
    EXPECT_EQ(run.integer(flight, "NumberOfTreads"), 7) << what;
    // The model is in metres and the export in millimetres: 0.1875 m becomes 187.5, and the tread
    // depth of 0.25 m becomes 250.
    EXPECT_NEAR(run.real(flight, "RiserHeight"), 187.5, 1e-6) << what;
    EXPECT_NEAR(run.real(flight, "TreadLength"), 250.0, 1e-6) << what;
    const VkDAIObjectId member = run.only("IfcMember");
    // In IFC2X3 the flight and the member have no PredefinedType attribute. The stringer's kind is
    // then found only on its IfcMemberType, which is why the type is checked outside this branch.
    if (c.fileVersion != kIfc2x3) {
      EXPECT_EQ(run.kind(flight, "PredefinedType"), "STRAIGHT") << what;
      EXPECT_EQ(run.kind(member, "PredefinedType"), "STRINGER") << what;
    }
    const VkArray<VkDAIObjectId> stringerTypes = run.typesOf(member);
    ASSERT_EQ(stringerTypes.size(), 1u) << what;
    EXPECT_EQ(run.entityName(stringerTypes[0]), "IfcMemberType") << what;
    EXPECT_EQ(run.text(stringerTypes[0], "PredefinedType"), "STRINGER") << what;
  }
}

// The first run is still an element of the stair but has empty geometry. It uses up number 1
// without being written, so the remaining flight stays Run 2 instead of moving up.
TEST(StairExport, APartWithoutBodyKeepsItsNumber) {
  StairRun run(componentStair("", true), kIfc4);
  run.run();
  EXPECT_EQ(partNames(run, run.only("IfcStair")),
            (std::vector<std::string>{"IfcSlab S:3000 Landing 1", "IfcStairFlight S:3000 Run 2",
                                      "IfcMember S:3000 Stringer 1"}));
}

// From IFC4 on, the one IfcStair holds the body and stands in the storey itself. In IFC2X3 a
// container stands in the storey and aggregates a second IfcStair with the body.
TEST(StairExport, AStairDrawnAsOneElementIsOneBodyAndAContainerBeforeIfc4) {
  for (const int fileVersion : {kIfc2x3, kIfc4, kIfc4x3}) {
    StairRun run(sketchedStair(""), fileVersion);
    run.run();
    const std::string what = "FileVersion " + std::to_string(fileVersion);
    const VkArray<VkDAIObjectId> stairs = run.instances("IfcStair");
    if (fileVersion == kIfc2x3) {
      ASSERT_EQ(stairs.size(), 2u);
      // Tells the two stairs apart by the missing body, so the test does not depend on the order
      // in which they were written.
      const VkDAIObjectId container = run.representation(stairs[0], "Body").isNull() ? stairs[0] : stairs[1];
      EXPECT_EQ(run.storeyOf(container), "Level 0");
      ASSERT_EQ(run.partsOf(container).size(), 1u);
      EXPECT_FALSE(run.representation(run.partsOf(container)[0], "Body").isNull());
      // Both instances come from the single element 3020, so they cannot both take its GlobalId.
      EXPECT_NE(run.text(container, "GlobalId"), run.text(run.partsOf(container)[0], "GlobalId"));
    } else {
      ASSERT_EQ(stairs.size(), 1u) << what;
      EXPECT_FALSE(run.representation(stairs[0], "Body").isNull()) << what;
      EXPECT_EQ(run.storeyOf(stairs[0]), "Level 0") << what;
    }
  }
}

// The three models reach IfcStair in different ways: as a component stair, as a stair drawn as one
// element, and as a family instance mapped by parameter. Excluding the stair must also drop its
// flights, which would otherwise be left without a container.
TEST(StairExport, ExcludedStairsAreNotWrittenOnAnyPath) {
  for (const std::string& elements :
       {componentStair(), sketchedStair(""), stairMappedInstance("IfcStair.STRAIGHT_RUN_STAIR")}) {
    StairRun run(elements, kIfc4);
    // Has to be set before run(), which does the export.
    run.options().m_ExcludeList = {L"IfcStair"};
    run.run();
    EXPECT_EQ(run.count("IfcStair"), 0u);
    EXPECT_EQ(run.count("IfcStairFlight"), 0u);
  }
}

// The mapping text names the entity before the dot and the predefined type after it. The block is
// a plain family instance without stair parts, so its body stays on the stair itself.
TEST(StairExport, AnElementMappedToIfcStairKeepsItsStairType) {
  StairRun run(stairMappedInstance("IfcStair.STRAIGHT_RUN_STAIR"), kIfc4);
  run.run();
  const VkDAIObjectId stair = run.only("IfcStair");
  EXPECT_EQ(run.kind(stair, "PredefinedType"), "STRAIGHT_RUN_STAIR");
  EXPECT_FALSE(run.representation(stair, "Body").isNull());
}

// S on three storeys: S, S : 2 and S : 3, each in its storey at the
// storey's height, each with copies of all parts.
TEST(StairCopies, AStairOverThreeStoreysHasAContainerPerStoreyWithItsParts) {
  StairRun run(componentStair(kOverThreeStoreys), kIfc4);
  run.run();
  // Keyed by name so that the checks below do not rely on the order of the instances. Two
  // containers of the same name would fall together and fail the size check.
  std::map<std::string, VkDAIObjectId> containers;
  for (const VkDAIObjectId& stair : run.instances("IfcStair")) containers[run.text(stair, "Name")] = stair;
  ASSERT_EQ(containers.size(), 3u);
  const std::pair<const char*, const char*> storeys[] = {
      {"S:3000", "Level 0"}, {"S:3000 : 2", "Level 1"}, {"S:3000 : 3", "Level 2"}};
  for (int i = 0; i < 3; ++i) {
    const auto& [name, storey] = storeys[i];
    const VkDAIObjectId container = containers.at(name);
    EXPECT_EQ(run.storeyOf(container), storey);
    // The storeys are 3 m high, so the containers stand at 0, 3000 and 6000 mm.
    EXPECT_NEAR(run.absoluteZ(container), 3000.0 * i, 1e-6) << name;
    EXPECT_EQ(run.kind(container, "PredefinedType"), "HALF_TURN_STAIR") << name;
    const VkArray<VkDAIObjectId> parts = run.partsOf(container);
    ASSERT_EQ(parts.size(), 4u) << name;
    for (const VkDAIObjectId& part : parts) {
      EXPECT_FALSE(run.representation(part, "Body").isNull()) << name;
      EXPECT_EQ(run.storeyOf(part), "") << name;
      EXPECT_EQ(run.ref(run.ref(part, "ObjectPlacement"), "PlacementRelTo"),
                run.ref(container, "ObjectPlacement"))
          << name;
    }
    // The first storey holds the original stair, whose parts carry no suffix.
    if (i == 0) continue;
    // Copies are counted from 2: i = 1 gives " : 2", the container on Level 1.
    const std::string suffix = " : " + std::to_string(i + 1);
    EXPECT_EQ(partNames(run, container),
              (std::vector<std::string>{
                  "IfcStairFlight S:3000 Run 1" + suffix, "IfcSlab S:3000 Landing 1" + suffix,
                  "IfcStairFlight S:3000 Run 2" + suffix, "IfcMember S:3000 Stringer 1" + suffix}));
    // A copy keeps the flight's type and figures, the stringer its type.
    EXPECT_EQ(run.kind(parts[0], "PredefinedType"), "STRAIGHT") << name;
    EXPECT_EQ(run.integer(parts[0], "NumberOfRisers"), 8) << name;
    // Compares object ids, not contents: the copied stringer must refer to the same type object as
    // the original. Index 3 is the stringer because the parts keep their order.
    EXPECT_EQ(run.typesOf(parts[3]), run.typesOf(run.partsOf(containers.at("S:3000"))[3])) << name;
  }
  // The element stays its own stair, not its last copy.
  EXPECT_EQ(run.registeredInstanceOf(3000), containers.at("S:3000"));
}

// The same model is exported twice in separate runs, so an id that depended on anything but the
// model would differ in the second pass.
TEST(StairCopies, GlobalIdsAreUniqueAndTheSameOnReexport) {
  std::set<std::string> first;
  for (int pass = 0; pass < 2; ++pass) {
    StairRun run(componentStair(kOverThreeStoreys) + ", " + stairRailing(), kIfc4);
    run.run();
    std::set<std::string> ids;
    unsigned count = 0;
    for (const char* entity : {"IfcStair", "IfcStairFlight", "IfcSlab", "IfcMember", "IfcRailing"}) {
      for (const VkDAIObjectId& product : run.instances(entity)) {
        ids.insert(run.text(product, "GlobalId"));
        ++count;
      }
    }
    // Each of the three storeys has one stair, two flights, one landing, one stringer and one
    // railing, which makes 6 products and 18 in total. The railing is thus expected to repeat with
    // the stair.
    EXPECT_EQ(count, 3u * 6u);
    // The set drops repeated ids, so any duplicate makes it smaller than the count of products.
    EXPECT_EQ(ids.size(), count) << "duplicate GlobalIds";
    // The first pass only records the ids; the comparison below gains its meaning in the second
    // pass.
    if (pass == 0) first = ids;
    EXPECT_EQ(ids, first);
  }
}

TEST(StairCopies, AStairDrawnAsOneElementRepeatsWithItsBodyOnEveryStorey) {
  for (const int fileVersion : {kIfc2x3, kIfc4, kIfc4x3}) {
    StairRun run(sketchedStair(R"("STAIRS_MULTISTORY_TOP_LEVEL": 3803)"), fileVersion);
    run.run();
    std::set<long> heights;
    // In IFC2X3 the containers are IfcStair instances too. Only stairs with a body are collected,
    // so the heights show that the geometry itself repeats.
    for (const VkDAIObjectId& stair : run.instances("IfcStair"))
      if (!run.representation(stair, "Body").isNull()) heights.insert(std::lround(run.absoluteZ(stair)));
    EXPECT_EQ(heights, (std::set<long>{0, 3000, 6000})) << "FileVersion " << fileVersion;
  }
}

// The group lists Level 0, where the stair already stands, and Level 2. Level 1 is left out and
// gets no copy, and the copy on Level 2 is named : 2 because the suffix counts copies, not
// storeys.
TEST(StairCopies, AMultistoryGroupRepeatsTheStairOnItsLevels) {
  StairRun run(componentStair() + R"(, {"id": 3090, "class": "multistoryStairs", "members": [3000],
      "levels": [3800, 3802]})",
               kIfc4);
  run.run();
  std::map<std::string, std::string> storeys;
  for (const VkDAIObjectId& stair : run.instances("IfcStair"))
    storeys[run.text(stair, "Name")] = run.storeyOf(stair);
  EXPECT_EQ(storeys, (std::map<std::string, std::string>{{"S:3000", "Level 0"}, {"S:3000 : 2", "Level 2"}}));
}

}  // namespace
