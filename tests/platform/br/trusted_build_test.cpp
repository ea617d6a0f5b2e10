// The sweeps build their solids without the builder's checks: the unchecked
// build must link loops, edges and faces exactly as the checked one does,
// also when loops come out of face order and when a face has holes.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "br/vk_br_builder.h"
#include "ge/vk_ge_plane.h"

namespace {

// Every record the handles read, as text: a difference names the part.
std::string layoutOf(const VkBrBrep& brep) {
  std::ostringstream out;
  for (int e = 0; e < brep.numEdges(); ++e) {
    const VkBrEdge edge = brep.edge(e);
    out << "edge " << e << ": " << edge.startVertex().index() << "->" << edge.endVertex().index() << " uses "
        << edge.use(0).index() << "," << edge.use(1).index() << "\n";
  }
  for (int f = 0; f < brep.numFaces(); ++f) {
    const VkBrFace face = brep.face(f);
    out << "face " << f << (face.isReversed() ? " reversed" : "") << ":";
    for (int l = 0; l < face.numLoops(); ++l) {
      const VkBrLoop loop = face.loop(l);
      out << " [loop " << loop.index();
      for (int i = 0; i < loop.numEdges(); ++i) {
        const VkBrLoopEdge use = loop.edgeAt(i);
        out << " " << use.index() << "=" << (use.isReversed() ? "-" : "+") << use.edge().index();
      }
      out << "]";
    }
    out << "\n";
  }
  return out.str();
}

std::unique_ptr<VkGeSurface> anyPlane() {
  return std::make_unique<VkGePlane>();
}

// A tetrahedron on the vertices 0..3; faces are given in the order asked.
void tetrahedron(VkBrBrepBuilder& b, std::initializer_list<int> faceOrder) {
  b.addVertex({0, 0, 0});
  b.addVertex({1, 0, 0});
  b.addVertex({0, 1, 0});
  b.addVertex({0, 0, 1});
  const std::int32_t e01 = b.addEdge(0, 1), e12 = b.addEdge(1, 2), e20 = b.addEdge(2, 0);
  const std::int32_t e03 = b.addEdge(0, 3), e13 = b.addEdge(1, 3), e23 = b.addEdge(2, 3);
  for (int i = 0; i < 4; ++i) b.addFace(anyPlane(), i == 0);
  for (const int f : faceOrder) {
    switch (f) {
      case 0:
        b.addLoop(0, {{e01, false}, {e12, false}, {e20, false}});
        break;
      case 1:
        b.addLoop(1, {{e01, true}, {e03, false}, {e13, true}});
        break;
      case 2:
        b.addLoop(2, {{e12, true}, {e13, false}, {e23, true}});
        break;
      default:
        b.addLoop(3, {{e20, true}, {e23, false}, {e03, true}});
        break;
    }
  }
}

// An open shell: a square face with a square hole, its hole given first
// among the loops of another face, so the loops need sorting.
void squareWithHole(VkBrBrepBuilder& b) {
  for (const VkGePoint3d& p : {VkGePoint3d(0, 0, 0), VkGePoint3d(4, 0, 0), VkGePoint3d(4, 4, 0),
                               VkGePoint3d(0, 4, 0), VkGePoint3d(1, 1, 0), VkGePoint3d(1, 2, 0),
                               VkGePoint3d(2, 2, 0), VkGePoint3d(2, 1, 0), VkGePoint3d(0, 0, 1)}) {
    b.addVertex(p);
  }
  std::int32_t outer[4], hole[4];
  for (int i = 0; i < 4; ++i) outer[i] = b.addEdge(i, (i + 1) % 4);
  for (int i = 0; i < 4; ++i) hole[i] = b.addEdge(4 + i, 4 + (i + 1) % 4);
  const std::int32_t up = b.addEdge(0, 8), across = b.addEdge(8, 1);
  const std::int32_t square = b.addFace(anyPlane());
  const std::int32_t flap = b.addFace(anyPlane(), true);
  b.addLoop(flap, {{outer[0], true}, {up, false}, {across, false}});
  b.addLoop(square, {{outer[0], false}, {outer[1], false}, {outer[2], false}, {outer[3], false}});
  b.addLoop(square, {{hole[0], false}, {hole[1], false}, {hole[2], false}, {hole[3], false}});
}

TEST(VkBrBrepBuilder, TrustedBuildLinksThePartsAsTheCheckedBuild) {
  const struct {
    const char* name;
    std::function<void(VkBrBrepBuilder&)> add;
  } cases[] = {
      {"a closed solid given face by face",
       [](VkBrBrepBuilder& b) {
         tetrahedron(b, {0, 1, 2, 3});
       }},
      {"a closed solid given out of face order",
       [](VkBrBrepBuilder& b) {
         tetrahedron(b, {2, 0, 3, 1});
       }},
      {"an open shell with a hole, loops out of face order", squareWithHole},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VkBrBrepBuilder checked, trusted;
    c.add(checked);
    c.add(trusted);
    const VkBrBrep expected = checked.build();
    EXPECT_EQ(layoutOf(trusted.buildTrusted()), layoutOf(expected));
    // The builder is empty again and builds a second solid the same way.
    c.add(trusted);
    EXPECT_EQ(layoutOf(trusted.buildTrusted()), layoutOf(expected));
  }
}

}  // namespace
