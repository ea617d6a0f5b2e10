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
  // The edge's start (last false) or end (last true) vertex, and its point.
  VkBrVertex vertex(bool last) const { return last ? edge.endVertex() : edge.startVertex(); }
  VkGePoint3d point(bool last) const { return vertex(last).point(); }
};

// The edge uses of one face's loops that a walk has been through. Until the
// walk first leaves the use it came by (an edge the face uses twice makes it
// jump to the edge's first use), it has been through the uses of its loop
// from the first one on, one after another, each once: the flags are only
// needed from that jump on, and start with those uses.
class WalkedEdgeUses {
 public:
  // Flags the use the step takes, arrived at by the use the walk came by;
  // false when the walk has been through it already.
  bool enter(const VkBrFace& face, const VkBrLoop& loop, const VkBrLoopEdge& arrivedBy,
             const VkBrLoopEdge& use) {
    if (m_flags.empty() && use == arrivedBy) return true;
    return flag(face, loop, arrivedBy, use);
  }

 private:
  bool flag(const VkBrFace& face, const VkBrLoop& loop, const VkBrLoopEdge& arrivedBy,
            const VkBrLoopEdge& use);

  // The B-rep keeps a face's loops, and their edge uses, one after another:
  // one flag per use of the face, from its first use on.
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
  WalkedEdgeUses walked;
  VkBrLoopEdge arrivedBy = loop.firstEdge();
  LoopEdgeStep step;
  step.edge = arrivedBy.edge();
  for (;;) {
    step.side = step.edge.sideOf(face);
    if (step.side >= 0 && !walked.enter(face, loop, arrivedBy, step.edge.use(step.side))) return;
    if (!visit(static_cast<const LoopEdgeStep&>(step)) || step.side < 0) return;
    const VkBrLoopEdge use = step.edge.use(step.side);
    arrivedBy = use.next();
    if (arrivedBy == use.loop().firstEdge()) return;
    step.edge = arrivedBy.edge();
  }
}

}  // namespace WQ_IFCEXPORT
