// The walk of a face's loop through the B-rep's borrowing handles: the same
// edges, on the same sides and in the same order as the edge nodes' ring,
// and a loop that uses an edge twice walked to an end.

#include <gtest/gtest.h>

#include <numbers>
#include <utility>

#include "geometry/loop_edge_walk.h"
#include "src/geometry/extrusion_shapes.h"

namespace WQ_IFCEXPORT::testing {
namespace {

using Steps = std::vector<std::pair<std::int32_t, int>>;

// The ring of edge nodes from the loop node, each edge on the side the face
// is on, as far as the nodes lead.
Steps nodeRing(const VkHvFace& face, const VkHvGEdgeLoop& loop) {
  Steps steps;
  for (VkHvGEdgeBasePtr item = loop.getNext(); item && !item->isLoop();) {
    const VkSmartPtr<VkHvGEdge> edge(item.get());
    const int side = edge->getFaceIndex(&face);
    steps.emplace_back(edge->brEdge().index(), side);
    item = edge->getNextInLoop(side);
  }
  return steps;
}

Steps walked(const VkBrFace& face, const VkBrLoop& loop) {
  Steps steps;
  walkLoopEdges(face, loop, [&](const LoopEdgeStep& step) {
    steps.emplace_back(step.edge.index(), step.side);
    return true;
  });
  return steps;
}

// A 2 x 2 square face whose loop runs into the middle and back along one
// edge (a slit from the corner (2, 2) to (1, 1)), as an open shell.
VkHvGeometryPtr slitSquare() {
  return facetedSolid({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {1, 1, 0}}, {{{0, 1, 2, 4, 2, 3}}});
}

TEST(LoopEdgeWalkTest, EveryLoopOfEveryFaceWalksTheNodeRingsEdgesSidesAndOrder) {
  const std::pair<const char*, VkHvGeometryPtr> solids[] = {
      {"block with a hole",
       extrudedSolid({rectangleLoop(0, 0, 4, 4), rectangleLoop(1, 1, 2, 2)}, {0, 0, 1}, 1)},
      {"cylinder (arcs)", extrudedSolid({circleLoop({0, 0, 0}, 1.0)}, {0, 0, 1}, 2.0)},
      {"quarter ring (turned)", quarterRingSolid()},
      {"slanted extrusion", extrudedSolid({rectangleLoop(0, 0, 1, 2)}, {1, 0, 1}, 3)},
  };
  for (const auto& [name, solid] : solids) {
    for (const VkHvFacePtr& face : solid->getFaces()) {
      int k = 0;
      for (VkSmartPtr<VkHvGEdgeLoop> loop = face->getFirstLoop(); loop; loop = loop->getNextLoop(), ++k) {
        const Steps expected = nodeRing(*face, *loop);
        EXPECT_FALSE(expected.empty()) << name;
        EXPECT_EQ(walked(face->brFace(), face->brFace().loop(k)), expected)
            << name << ", face " << face->brFace().index() << ", loop " << k;
      }
    }
  }
}

TEST(LoopEdgeWalkTest, StepsRunEdgeEndToEdgeStartInLoopDirection) {
  const VkHvGeometryPtr block = extrudedSolid({rectangleLoop(0, 0, 4, 4)}, {0, 0, 1}, 1);
  for (const VkHvFacePtr& face : block->getFaces()) {
    VkArray<VkGePoint3d> starts, ends;
    walkLoopEdges(face->brFace(), face->brFace().loop(0), [&](const LoopEdgeStep& step) {
      starts.append(step.point(step.reversed()));
      ends.append(step.point(!step.reversed()));
      return true;
    });
    ASSERT_EQ(starts.size(), 4u);
    for (unsigned i = 0; i < 4; ++i) EXPECT_TRUE(ends[i].isEqualTo(starts[(i + 1) % 4])) << i;
  }
}

TEST(LoopEdgeWalkTest, ALoopUsingAnEdgeTwiceEndsBeforeAUseComesRoundAgain) {
  const VkHvGeometryPtr solid = slitSquare();
  const VkBrFace face = solid->getFaces()[0]->brFace();
  const Steps steps = walked(face, face.loop(0));
  // Outward along the bottom and the right side, then into the slit: its
  // second use names the side of the first (the face is on both), so the
  // walk would take the slit again and again.
  EXPECT_EQ(steps.size(), 3u);
  int visits = 0;
  walkLoopEdges(face, face.loop(0), [&](const LoopEdgeStep&) { return ++visits < 2; });
  EXPECT_EQ(visits, 2) << "visit answering false ends the walk";
}

}  // namespace
}  // namespace WQ_IFCEXPORT::testing
