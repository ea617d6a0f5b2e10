#pragma once
// One extrusion found in a solid, or one opening cut: its direction, kind and
// depth, its profile as closed curve loops, and how those loops nest. A value
// type: copies share the loop and tree buffers until one side writes.

#include <cstdint>

#include "ge/vk_ge_vector3d.h"
#include "hv/vk_hv_spatial.h"
#include "kernel/vk_array.h"
#include "kernel/vk_smart_ptr.h"

namespace WQ_IFCEXPORT {

using CurveLoopArray = VkArray<VkSmartPtr<VkHvCurveLoop>>;

// A loop and the loops lying directly inside it. Roots are outer boundaries,
// their children holes, the children of holes islands, and so on.
struct LoopTreeNode {
  std::uint32_t loopIndex = 0;
  VkArray<LoopTreeNode> children;

  friend bool operator==(const LoopTreeNode& a, const LoopTreeNode& b) {
    return a.loopIndex == b.loopIndex && a.children == b.children;
  }
};
using LoopTree = VkArray<LoopTreeNode>;

class ExtrusionProfileData {
 public:
  // Kind of an extrusion found in a B-rep solid.
  static constexpr std::int32_t kBrepExtrusion = 3;

  const VkGeVector3d& getDirection() const { return m_direction; }
  void setDirection(const VkGeVector3d& direction) { m_direction = direction; }
  // Where the record comes from; the body builder skips negative kinds.
  std::int32_t getKind() const { return m_kind; }
  void setKind(std::int32_t kind) { m_kind = kind; }
  // Export length units for a detected extrusion.
  double getDepth() const { return m_depth; }
  void setDepth(double depth) { m_depth = depth; }

  // An outer loop goes in front of every loop held; any other loop is
  // appended and marks the record as having holes. The tree is not touched.
  void addLoop(const VkSmartPtr<VkHvCurveLoop>& loop, bool isOuter);
  const CurveLoopArray& getLoops() const { return m_loops; }
  bool hasInnerLoops() const { return m_hasInnerLoops; }
  void setLoopsAndTree(const CurveLoopArray& loops, const LoopTree& tree);
  void getLoopsAndTree(CurveLoopArray& loops, LoopTree& tree) const;
  const LoopTree& getLoopTree() const { return m_loopTree; }
  // Appends the loops and the tree's roots behind this record's own, each
  // index moved past the loops already held.
  void appendLoops(const CurveLoopArray& loops, const LoopTree& tree);
  // One group per outer boundary in depth-first order: the boundary, then its
  // holes; islands inside holes start groups of their own. Appends to
  // groups. A tree index beyond the loops throws VkError_InvalidIndex.
  void getLoopGroups(VkArray<CurveLoopArray>& groups) const;

 private:
  void collectLoopGroup(const LoopTreeNode& node, VkArray<CurveLoopArray>& groups) const;

  VkGeVector3d m_direction;
  std::int32_t m_kind = 0;
  double m_depth = 0.0;
  CurveLoopArray m_loops;
  LoopTree m_loopTree;
  bool m_hasInnerLoops = false;
};

}  // namespace WQ_IFCEXPORT
