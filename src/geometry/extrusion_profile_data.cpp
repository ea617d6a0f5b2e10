/*
 * Stores a profile's loops beside a tree that refers to them by position, merges in further loops
 * by renumbering their tree nodes, and walks the tree to split the loops into groups of a boundary
 * and its holes.
 */
#include "geometry/extrusion_profile_data.h"

namespace WQ_IFCEXPORT {

namespace {

// Moves the node's index and every index below it by offset.
void shiftLoopIndices(LoopTreeNode& node, std::uint32_t offset) {
  node.loopIndex += offset;
  for (LoopTreeNode& child : node.children) shiftLoopIndices(child, offset);
}

}  // namespace

void ExtrusionProfileData::addLoop(const VkSmartPtr<VkHvCurveLoop>& loop, bool isOuter) {
  if (isOuter) {
    m_loops.insertAt(0, loop);
  } else {
    m_loops.append(loop);
    m_hasInnerLoops = true;
  }
}

void ExtrusionProfileData::setLoopsAndTree(const CurveLoopArray& loops, const LoopTree& tree) {
  m_loops = loops;
  m_loopTree = tree;
}

void ExtrusionProfileData::getLoopsAndTree(CurveLoopArray& loops, LoopTree& tree) const {
  loops = m_loops;
  tree = m_loopTree;
}

void ExtrusionProfileData::appendLoops(const CurveLoopArray& loops, const LoopTree& tree) {
  // Taken before the append grows the count: with two loops held, an incoming index 0 becomes 2.
  const std::uint32_t offset = m_loops.size();
  m_loops.append(loops);
  // Each root is a copy, so the shift leaves the caller's tree as it was.
  for (LoopTreeNode root : tree) {
    shiftLoopIndices(root, offset);
    m_loopTree.append(root);
  }
}

void ExtrusionProfileData::getLoopGroups(VkArray<CurveLoopArray>& groups) const {
  for (const LoopTreeNode& root : m_loopTree) collectLoopGroup(root, groups);
}

void ExtrusionProfileData::collectLoopGroup(const LoopTreeNode& node, VkArray<CurveLoopArray>& groups) const {
  // The array's checked access throws VkError_InvalidIndex for an index
  // beyond the loops.
  CurveLoopArray group;
  group.append(m_loops[node.loopIndex]);
  for (const LoopTreeNode& hole : node.children) group.append(m_loops[hole.loopIndex]);
  groups.append(group);
  // Islands follow once this group is stored: boundary 0 with hole 1 holding island 2 gives {0,
  // 1}, then {2}.
  for (const LoopTreeNode& hole : node.children) {
    for (const LoopTreeNode& island : hole.children) collectLoopGroup(island, groups);
  }
}

}  // namespace WQ_IFCEXPORT
