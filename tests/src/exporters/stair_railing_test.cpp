// Railings on stairs: one IfcRailing with the railing, its rails and their
// supports in its body, aggregated under the stair it stands on and copied
// onto every further storey of the stair; the rails and supports are not
// written on their own.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "src/exporters/stair_model.h"

using namespace WQ_IFCEXPORT::testing;

namespace {

constexpr int kIfc4 = 10;

// The items of the railing's body: the railing's own sweep, the top rail's
// sweep and the two posts.
unsigned bodyItems(const StairRun& run, const VkDAIObjectId& railing) {
  return run.refs(run.representation(railing, "Body"), "Items").size();
}

TEST(StairRailing, ARailingOnAStairIsOnePartOfItWithItsRailsAndPosts) {
  StairRun run(componentStair() + ", " + stairRailing(), kIfc4);
  run.run();
  const VkDAIObjectId railing = run.only("IfcRailing");
  EXPECT_EQ(run.text(railing, "Name"), "S Railing:3010");
  EXPECT_EQ(run.storeyOf(railing), "") << "a hosted railing is aggregated, not contained";
  const VkDAIObjectId stair = run.only("IfcStair");
  const VkArray<VkDAIObjectId> parts = run.partsOf(stair);
  ASSERT_FALSE(parts.isEmpty());
  EXPECT_EQ(parts[parts.size() - 1], railing);
  EXPECT_EQ(run.ref(run.ref(railing, "ObjectPlacement"), "PlacementRelTo"),
            run.ref(stair, "ObjectPlacement"));
  EXPECT_GE(bodyItems(run, railing), 3u);
  // The posts are the railing's, not proxies of their own.
  EXPECT_EQ(run.count("IfcBuildingElementProxy"), 0u);
  EXPECT_EQ(run.count("IfcRailing"), 1u);
}

TEST(StairRailing, ARailingOnAStairOverThreeStoreysIsCopiedOntoEach) {
  StairRun run(componentStair(R"(, "multistoryTopLevel": 3803)") + ", " + stairRailing(), kIfc4);
  run.run();
  ASSERT_EQ(run.count("IfcRailing"), 3u);
  std::set<std::string> ids;
  for (const VkDAIObjectId& stair : run.instances("IfcStair")) {
    const VkArray<VkDAIObjectId> parts = run.partsOf(stair);
    ASSERT_EQ(parts.size(), 5u) << run.text(stair, "Name");
    const VkDAIObjectId railing = parts[4];
    EXPECT_EQ(run.entityName(railing), "IfcRailing");
    EXPECT_FALSE(run.representation(railing, "Body").isNull());
    // Where the railing stands on the stair, on every storey.
    EXPECT_EQ(run.ref(run.ref(railing, "ObjectPlacement"), "PlacementRelTo"),
              run.ref(stair, "ObjectPlacement"));
    EXPECT_EQ(run.ref(run.ref(railing, "ObjectPlacement"), "RelativePlacement"),
              run.ref(run.ref(run.partsOf(run.instances("IfcStair")[0])[4], "ObjectPlacement"),
                      "RelativePlacement"));
    ids.insert(run.text(railing, "GlobalId"));
  }
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_FALSE(run.registeredInstanceOf(3010).isNull());
}

TEST(StairRailing, ARailingOnAStairWithoutPartsStandsFree) {
  StairRun run(R"({"id": 3000, "class": "stairs", "name": "Bare", "level": 3800, "risers": 16,
      "riserHeight": 0.1875, "treadDepth": 0.25}, )" +
                   stairRailing(),
               kIfc4);
  run.run();
  const VkDAIObjectId railing = run.only("IfcRailing");
  EXPECT_EQ(run.storeyOf(railing), "Level 0");
}

}  // namespace
