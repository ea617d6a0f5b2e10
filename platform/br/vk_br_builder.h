#pragma once
// Builds a B-rep part by part: vertices, edges between them (straight, or
// along a curve that starts at the first and ends at the second vertex),
// faces on a surface and their loops as sequences of edge uses. build()
// checks the whole and throws VkError(eInvalidInput) naming the face, loop or
// edge and what is wrong: an index out of range, a curve whose ends are not
// its vertices, a loop that does not close, an edge used more than twice or
// twice in the same direction, a face without loops. The loops must run
// counter-clockwise about the face's outward normal, outer loop first.

#include <vector>

#include "br/vk_br_brep.h"

struct VkBrEdgeUse {
  std::int32_t edge;
  // Use the edge from its end vertex to its start vertex.
  bool reversed;
};

class VkBrBrepBuilder {
 public:
  VkBrBrepBuilder();

  std::int32_t addVertex(const VkGePoint3d& point);
  // The builder takes over the curve (null for a straight edge).
  std::int32_t addEdge(std::int32_t startVertex, std::int32_t endVertex,
                       std::unique_ptr<VkGeCurve3d> curve = nullptr);
  // reversed: the face's outward normal is the opposite of the surface normal.
  std::int32_t addFace(std::unique_ptr<VkGeSurface> surface, bool reversed = false);
  // The first loop given for a face is its outer loop.
  void addLoop(std::int32_t face, const std::vector<VkBrEdgeUse>& uses);

  // The finished B-rep; the builder is empty afterwards.
  VkBrBrep build();

 private:
  struct PendingLoop {
    std::int32_t face;
    std::vector<VkBrEdgeUse> uses;
  };
  VkSmartPtr<VkBrSolid> m_solid;
  std::vector<PendingLoop> m_loops;
};
