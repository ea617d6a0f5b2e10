// A face's box is grown from its loops' edges in loop order: the ends of
// each straight edge, the box of each curved one. The exporter writes what
// it derives from solids' boxes, so the face's box must be the one those
// points give to the last bit, down to which sign a zero corner keeps, however
// the points are visited on the way.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "br/vk_br_brep.h"
#include "br_test_support.h"

namespace {

// The box of the face's loops' edges, every end of every edge added.
VkGeExtents3d boxOfEdges(const VkBrFace& face) {
  VkGeExtents3d box;
  for (int l = 0; l < face.numLoops(); ++l) {
    const VkBrLoop loop = face.loop(l);
    for (int e = 0; e < loop.numEdges(); ++e) {
      const VkBrEdge edge = loop.edgeAt(e).edge();
      if (edge.isStraight()) {
        box.addPoint(edge.startVertex().point()).addPoint(edge.endVertex().point());
      } else {
        box.addExt(edge.getCurve()->getExtents());
      }
    }
  }
  return box;
}

TEST(VkBrFace, BoxIsTheBoxOfItsEdgesBitForBit) {
  // Zeros of both signs on corners that tie, so the corner kept depends on
  // which point came first; an L of six edges; a hole; arcs between lines.
  const VkBrProfileLoop signedZeros =
      polygonLoop({{-0.0, 1, 0}, {-2, 1, 0}, {-2, -0.0, 0}, {0.0, 0.0, -0.0}});
  const VkBrProfileLoop ell = polygonLoop({{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}});
  const VkBrProfileLoop ring{line({5, 0, 0}, {6, 0, 0}),
                             arcThrough({6, 0, 0}, {6 / std::sqrt(2.0), 6 / std::sqrt(2.0), 0}, {0, 6, 0}),
                             line({0, 6, 0}, {0, 5, 0}),
                             arcThrough({0, 5, 0}, {5 / std::sqrt(2.0), 5 / std::sqrt(2.0), 0}, {5, 0, 0})};
  const struct {
    const char* name;
    VkBrBrep brep;
  } cases[] = {
      {"zeros of both signs", vkBrMakeExtrusion({signedZeros}, {0, 0, 1}, 1.0)},
      {"zeros of both signs, downwards", vkBrMakeExtrusion({signedZeros}, {-0.0, 0.0, -1}, 1.0)},
      {"an L", vkBrMakeExtrusion({ell}, {0, 0, 1}, 2.0)},
      {"a slab with a hole",
       vkBrMakeExtrusion({rectangleLoop(0, 0, 8, 6), rectangleLoop(2, 2, 4, 4)}, {0, 0, 1}, 0.5)},
      {"a quarter ring of arcs", vkBrMakeExtrusion({ring}, {0, 0, -1}, 1.5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < c.brep.numFaces(); ++i) {
      SCOPED_TRACE(i);
      // Planes and cylinders take their extremes on their edges.
      const VkBrFace face = c.brep.face(i);
      EXPECT_EQ(bitsOf(face.getExtents()), bitsOf(boxOfEdges(face)));
    }
  }
}

}  // namespace
