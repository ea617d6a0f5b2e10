#pragma once
// The edges of a face's loop walked through the B-rep's own handles, which
// borrow the solid: no edge node is made and no reference counted per edge,
// so the caller must keep the solid alive (a face node or the solid's node
// does). The walk takes the same steps as the edge nodes' ring
// (VkHvGEdgeLoop::getNext, then VkHvGEdge::getNextInLoop on the side the
// face is on), so that every reader of loops sees the same edges in the same
// order whichever way it walks.

#include <cstdint>
#include <vector>

#include "br/vk_br_topology.h"

namespace WQ_IFCEXPORT {

// One edge of a loop as the loop runs over it.
struct LoopEdgeStep {
  VkBrEdge edge;
  // The edge's side that the face is on (its first such side); -1 for an
  // edge that does not border the face.
  int side = -1;

  // The loop runs against the edge's curve: the edge's use of side 0 runs
  // against it exactly when that use is reversed, the use of side 1 the
  // other way.
  bool reversed() const {
    const VkBrLoopEdge first = edge.use(0);
    const bool flipped = !first.isNull() && first.isReversed();
    return flipped != (side == 1);
  }
  // The edge's start (last false) or end (last true) point.
  VkGePoint3d point(bool last) const { return (last ? edge.endVertex() : edge.startVertex()).point(); }
};

// Flags for the edge uses of one face's loops: the B-rep keeps a face's
// loops, and their edge uses, one after another.
class FaceEdgeUseFlags {
 public:
  explicit FaceEdgeUseFlags(const VkBrFace& face);
  // Flags the use; false when it was flagged already.
  bool flag(const VkBrLoopEdge& use);

 private:
  std::int32_t m_first = 0;
  std::vector<bool> m_flags;
};

// Calls visit(const LoopEdgeStep&) for each edge of the face's loop in loop
// order until visit answers false. The walk ends after an edge that does not
// border the face, where the use it continues from comes round to the first
// edge of that use's loop, and before a use met again: an edge the face uses
// twice (a seam, a slit) makes the walk jump to the edge's first use, and
// would make it run round for ever.
template <class Visit>
void walkLoopEdges(const VkBrFace& face, const VkBrLoop& loop, Visit visit) {
  if (loop.numEdges() == 0) return;
  FaceEdgeUseFlags walked(face);
  LoopEdgeStep step;
  step.edge = loop.firstEdge().edge();
  for (;;) {
    step.side = step.edge.sideOf(face);
    if (step.side >= 0 && !walked.flag(step.edge.use(step.side))) return;
    if (!visit(static_cast<const LoopEdgeStep&>(step)) || step.side < 0) return;
    const VkBrLoopEdge use = step.edge.use(step.side);
    const VkBrLoopEdge next = use.next();
    if (next == use.loop().firstEdge()) return;
    step.edge = next.edge();
  }
}

}  // namespace WQ_IFCEXPORT
