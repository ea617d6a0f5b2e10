// The B-rep's handles read their records without checking the index: an
// index is checked where it comes in, and every index a walk reaches must lie
// in the solid. A bad position refused at the way in, and a solid whose
// records lead out of it, would both read past the records unnoticed.

#include <gtest/gtest.h>

#include <functional>

#include "br/vk_br_topology.h"
#include "br_test_support.h"

namespace {

// A slab with a hole: faces of one loop and of two, every edge used twice.
VkBrBrep slabWithHole() {
  return vkBrMakeExtrusion({rectangleLoop(0, 0, 8, 6), rectangleLoop(2, 2, 4, 4)}, {0, 0, 1}, 0.5);
}

TEST(VkBrHandles, PositionsComingInAreChecked) {
  const VkBrBrep brep = slabWithHole();
  const VkBrFace face = brep.face(0);
  const VkBrLoop loop = face.loop(0);
  const VkBrEdge edge = brep.edge(0);
  const struct {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"a face before the first", [&] { brep.face(-1); }},
      {"a face past the last", [&] { brep.face(brep.numFaces()); }},
      {"an edge past the last", [&] { brep.edge(brep.numEdges()); }},
      {"a vertex past the last", [&] { brep.vertex(brep.numVertices()); }},
      {"a loop past the face's", [&] { face.loop(face.numLoops()); }},
      {"a loop before the face's", [&] { face.loop(-1); }},
      {"an edge past the loop's", [&] { loop.edgeAt(loop.numEdges()); }},
      {"an edge before the loop's", [&] { loop.edgeAt(-1); }},
      {"a third side of an edge", [&] { edge.use(2); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(c.call(), VkError_InvalidIndex);
  }
  const struct {
    const char* name;
    std::function<void()> call;
  } nullCases[] = {
      {"a null face", [] { VkBrFace().numLoops(); }},  {"a null loop", [] { VkBrLoop().numEdges(); }},
      {"a null edge", [] { VkBrEdge().use(0); }},      {"a null loop edge", [] { VkBrLoopEdge().next(); }},
      {"a null vertex", [] { VkBrVertex().point(); }},
  };
  for (const auto& c : nullCases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      ADD_FAILURE() << "no throw";
    } catch (const VkError& e) {
      EXPECT_EQ(e.code(), eNullObjectPointer);
    }
  }
}

// Every step of every loop of every face, and every edge's uses, stays
// within the solid's counts and comes back to where it started.
TEST(VkBrHandles, EveryIndexAWalkReachesLiesInTheSolid) {
  const VkBrBrep brep = slabWithHole();
  const auto inRange = [](int index, int count) { return index >= 0 && index < count; };
  int uses = 0;
  for (int f = 0; f < brep.numFaces(); ++f) {
    const VkBrFace face = brep.face(f);
    for (int l = 0; l < face.numLoops(); ++l) {
      const VkBrLoop loop = face.loop(l);
      EXPECT_EQ(loop.face(), face);
      VkBrLoopEdge use = loop.firstEdge();
      for (int k = 0; k < loop.numEdges(); ++k, use = use.next(), ++uses) {
        EXPECT_EQ(use.loop(), loop);
        EXPECT_TRUE(inRange(use.edge().index(), brep.numEdges())) << f << " " << l << " " << k;
        EXPECT_TRUE(inRange(use.startVertex().index(), brep.numVertices()));
        EXPECT_TRUE(inRange(use.endVertex().index(), brep.numVertices()));
        EXPECT_EQ(use.edge().use(use.side()), use);
        EXPECT_EQ(use.next().prev(), use);
      }
      EXPECT_EQ(use, loop.firstEdge());
    }
  }
  int edgeUses = 0;
  for (int e = 0; e < brep.numEdges(); ++e) {
    const VkBrEdge edge = brep.edge(e);
    for (int side = 0; side < 2; ++side) {
      if (edge.use(side).isNull()) continue;
      ++edgeUses;
      EXPECT_EQ(edge.use(side).edge(), edge);
      EXPECT_EQ(edge.sideOf(edge.face(side)), side);
    }
  }
  EXPECT_EQ(edgeUses, uses);
}

}  // namespace
