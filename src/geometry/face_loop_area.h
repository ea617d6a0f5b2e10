#pragma once
// The area inside an edge loop of a B-rep face, measured straight from the
// B-rep's edges: to the last bit what the loop's curve loop
// (getFaceCurveLoops) measures through computeAreaOfCurveLoop, without
// making the curve loop, its curves, samples and plane as objects. Walls
// measure every side face so, and the curve loops were made only to be
// measured and dropped.

#include <vector>

#include "br/vk_br_topology.h"
#include "ge/vk_ge_curve3d.h"
#include "ge/vk_ge_point3d.h"
#include "kernel/vk_array.h"
#include "kernel/vk_shared_ptr.h"

namespace WQ_IFCEXPORT {

// Keeps its working lists from one loop to the next: one measurer serves
// all the faces of an element.
class FaceLoopAreaMeasurer {
 public:
  FaceLoopAreaMeasurer();
  // The unsigned area inside the face's loop; false, area unchanged, where
  // the curve loop would find no plane (or no points) to measure in.
  bool loopArea(const VkBrFace& face, const VkBrLoop& loop, double& area);
  // The same, but false, area unchanged, also where a loop of straight
  // edges certainly measures less than floor: a caller after the largest of
  // several loops need not measure the ones that cannot be.
  bool loopAreaAbove(const VkBrFace& face, const VkBrLoop& loop, double floor, double& area);

 private:
  // One curve of the loop with its ends, found once: a straight edge's
  // segment as its two points, a curved edge's own copy. A straight edge's
  // samples are its ends alone, so no curve is made for it.
  class LoopCurve {
   public:
    explicit LoopCurve(const VkBrEdge& edge);
    bool isStraight() const { return !m_curved; }
    bool isBounded() const { return m_bounded; }
    const VkGePoint3d& start() const { return m_start; }
    const VkGePoint3d& end() const { return m_end; }
    // The curve run the other way, as a reversed copy of it would be.
    LoopCurve reversed() const;
    // A curved edge's samples (a straight edge's are its start and end).
    void appendCurveSamples(VkArray<VkGePoint3d>& samples) const;

   private:
    LoopCurve() = default;
    // The ends as the curve evaluates them, which for a segment need not be
    // its points to the last bit.
    void findEnds();

    // The segment from m_from to m_to, for a straight edge.
    VkGePoint3d m_from, m_to;
    VkSharedPtr<VkGeCurve3d> m_curved;
    bool m_bounded = false;
    VkGePoint3d m_start, m_end;
  };

  // A curve of the chain by its ends; a curved one's curve is kept in
  // m_chainedCurves. Straight edges, nearly all there are, need no curve.
  struct ChainLink {
    VkGePoint3d start, end;
    // The place of a curved link's curve in m_chainedCurves; -1 for a
    // straight link.
    int curved = -1;
  };

  // The chain the pending curves make when the loop's edges are all
  // straight and each continues the one before as it is or run the other
  // way: what chainPending makes of them (each pass takes the first
  // untaken curve that continues, as it is first), found from the edges'
  // points without making the curves. False, for chainPending to chain
  // them, otherwise.
  bool chainStraightEdgesInTurn();
  // The curve is bounded and starts where the chained curves end (any
  // bounded curve for none), as a curve loop's append asks.
  bool continuesChain(const LoopCurve& curve) const;
  void appendToChain(LoopCurve&& curve);
  // Chains the walked edges' curves as the face's curve loop does: each
  // pass takes the first untaken one that continues the chain, as it is or
  // reversed.
  void chainPending();
  // More than the area measured of the chain, when its curves are all
  // straight; infinite otherwise.
  double straightChainAreaBound() const;
  // Each chained curve's samples: all of them, equal neighbours left out,
  // for the plane; each curve's but its last for the polygon measured.
  void sampleChain();
  // True when the sample was distinct from the one before.
  bool addSample(const VkGePoint3d& sample, bool last);

  std::vector<VkBrEdge> m_edges;
  std::vector<LoopCurve> m_pending;
  // A byte per curve: bit flags cost a shift and mask at every look.
  std::vector<char> m_taken;
  std::vector<ChainLink> m_chain;
  std::vector<LoopCurve> m_chainedCurves;
  VkArray<VkGePoint3d> m_curveSamples;
  std::vector<VkGePoint3d> m_distinctSamples;
  std::vector<VkGePoint3d> m_polygon;
};

}  // namespace WQ_IFCEXPORT
