#include "geometry/loop_tree.h"

#include "geometry/face_loops.h"

namespace WQ_IFCEXPORT {

LoopTree buildLoopTree(const VkHvGFace& face) {
  // The solid's own loop handles, in the face's loop order: no loop node is
  // made to be asked once.
  const VkBrFace& loops = face.brFace();
  const auto count = static_cast<std::uint32_t>(loops.numLoops());
  // Most faces have one loop, which nests in nothing: its tree is a single
  // root, known without the records.
  if (count == 1) return LoopTree{LoopTreeNode{0, {}}};
  VkArray<LoopNestingRecord> records(count);
  for (std::uint32_t a = 0; a < count; ++a) {
    LoopNestingRecord record;
    record.loopIndex = a;
    const VkBrLoop loop = loops.loop(static_cast<int>(a));
    for (std::uint32_t b = 0; b < count; ++b) {
      if (b == a) continue;
      const VkBrLoop other = loops.loop(static_cast<int>(b));
      if (isEdgeLoopInsideLoop(loop, other)) {
        record.containedBy.append(b);
      } else if (isEdgeLoopInsideLoop(other, loop)) {
        record.contains.append(b);
      }
    }
    records.append(record);
  }
  return buildLoopTreeFromRecords(records);
}

LoopTree buildLoopTreeFromRecords(const VkArray<LoopNestingRecord>& records) {
  LoopTree roots;
  VkArray<LoopNestingRecord> pending;
  for (const LoopNestingRecord& record : records) {
    if (record.containedBy.isEmpty()) {
      roots.append(LoopTreeNode{record.loopIndex, {}});
    } else {
      pending.append(record);
    }
  }
  // A loop inside k others sits at depth k: its containers are all placed
  // by the time its pass comes. A loop whose chain of containers breaks
  // (containment reported inconsistently) is never placed, and the passes
  // end once no loop can be deeper than the number of loops.
  for (std::uint32_t depth = 1; !pending.isEmpty() && depth <= records.size(); ++depth) {
    VkArray<LoopNestingRecord> stillPending;
    for (const LoopNestingRecord& record : pending) {
      bool placed = false;
      if (record.containedBy.size() == depth) {
        for (LoopTreeNode& root : roots) {
          if (record.containedBy.contains(root.loopIndex)) {
            placed = insertLoopIntoTree(root, record);
            break;
          }
        }
      }
      if (!placed) stillPending.append(record);
    }
    pending = stillPending;
  }
  return roots;
}

bool insertLoopIntoTree(LoopTreeNode& node, LoopNestingRecord record) {
  record.containedBy.remove(node.loopIndex);
  if (record.containedBy.isEmpty()) {
    node.children.append(LoopTreeNode{record.loopIndex, {}});
    return true;
  }
  for (LoopTreeNode& child : node.children) {
    if (record.containedBy.contains(child.loopIndex) && insertLoopIntoTree(child, record)) return true;
  }
  return false;
}

}  // namespace WQ_IFCEXPORT
