#include "geometry/face_loop_area.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "ge/vk_ge_vector3d.h"
#include "geometry/loop_edge_walk.h"
#include "geometry/loop_measures.h"
#include "hv/vk_hv_spatial.h"

namespace WQ_IFCEXPORT {

namespace {
// Room for the loops of most faces from the start: a wall's side has four
// edges. Each element is measured by a measurer of its own, and lists grown
// from their first edge cost an allocation and a copy per doubling, for
// every list and every element.
constexpr std::size_t kUsualLoopEdges = 8;

// What a segment between the points gives for its start and end points
// (VkGeLineSeg3d::evalPoint at 0 and 1, the same operations), without
// making the segment for each edge and each turn of one.
void segmentEnds(const VkGePoint3d& from, const VkGePoint3d& to, VkGePoint3d& start, VkGePoint3d& end) {
  const VkGeVector3d chord = to - from;
  start = from + chord * 0.0;
  end = from + chord * 1.0;
}
}  // namespace

FaceLoopAreaMeasurer::FaceLoopAreaMeasurer() {
  m_edges.reserve(kUsualLoopEdges);
  m_pending.reserve(kUsualLoopEdges);
  m_taken.reserve(kUsualLoopEdges);
  m_chain.reserve(kUsualLoopEdges);
  m_distinctSamples.reserve(2 * kUsualLoopEdges);
  m_polygon.reserve(kUsualLoopEdges);
}

FaceLoopAreaMeasurer::LoopCurve::LoopCurve(const VkBrEdge& edge) {
  if (edge.isStraight()) {
    m_from = edge.startVertex().point();
    m_to = edge.endVertex().point();
  } else {
    m_curved = edge.getCurve();
  }
  findEnds();
}

void FaceLoopAreaMeasurer::LoopCurve::findEnds() {
  if (!m_curved) {
    segmentEnds(m_from, m_to, m_start, m_end);
    m_bounded = true;
    return;
  }
  m_bounded = m_curved->hasStartPoint(m_start) && m_curved->hasEndPoint(m_end);
}

FaceLoopAreaMeasurer::LoopCurve FaceLoopAreaMeasurer::LoopCurve::reversed() const {
  LoopCurve turned;
  if (m_curved) {
    turned.m_curved = VkSharedPtr<VkGeCurve3d>(m_curved->copy());
    turned.m_curved->reverseParam();
  } else {
    turned.m_from = m_to;
    turned.m_to = m_from;
  }
  turned.findEnds();
  return turned;
}

void FaceLoopAreaMeasurer::LoopCurve::appendCurveSamples(VkArray<VkGePoint3d>& samples) const {
  m_curved->appendSamplePoints(nullptr, 0.0, samples);
}

bool FaceLoopAreaMeasurer::chainStraightEdgesInTurn() {
  m_chain.clear();
  for (const VkBrEdge& edge : m_edges) {
    if (!edge.isStraight()) return false;
    const VkGePoint3d from = edge.startVertex().point();
    const VkGePoint3d to = edge.endVertex().point();
    ChainLink link;
    segmentEnds(from, to, link.start, link.end);
    if (!m_chain.empty() && !m_chain.back().end.isEqualTo(link.start)) {
      segmentEnds(to, from, link.start, link.end);
      if (!m_chain.back().end.isEqualTo(link.start)) return false;
    }
    m_chain.push_back(link);
  }
  return true;
}

bool FaceLoopAreaMeasurer::continuesChain(const LoopCurve& curve) const {
  // A chained curve is bounded: it was taken for being so.
  return curve.isBounded() && (m_chain.empty() || m_chain.back().end.isEqualTo(curve.start()));
}

void FaceLoopAreaMeasurer::appendToChain(LoopCurve&& curve) {
  ChainLink link{curve.start(), curve.end()};
  if (!curve.isStraight()) {
    link.curved = static_cast<int>(m_chainedCurves.size());
    m_chainedCurves.push_back(std::move(curve));
  }
  m_chain.push_back(link);
}

void FaceLoopAreaMeasurer::chainPending() {
  m_pending.clear();
  for (const VkBrEdge& edge : m_edges) m_pending.emplace_back(edge);
  m_chain.clear();
  m_chainedCurves.clear();
  m_taken.assign(m_pending.size(), 0);
  for (std::size_t pass = 0; pass < m_pending.size(); ++pass) {
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
      if (m_taken[i]) continue;
      if (continuesChain(m_pending[i])) {
        // A taken curve is not looked at again: the chain takes it over.
        appendToChain(std::move(m_pending[i]));
      } else if (LoopCurve turned = m_pending[i].reversed(); continuesChain(turned)) {
        appendToChain(std::move(turned));
      } else {
        continue;
      }
      m_taken[i] = 1;
      break;
    }
  }
}

bool FaceLoopAreaMeasurer::addSample(const VkGePoint3d& sample, bool last) {
  const std::size_t distinct = m_distinctSamples.size();
  VkHvCurveLoop::appendDistinctSample(m_distinctSamples, sample);
  // Each curve's end is the next curve's start: the polygon leaves it out.
  if (!last) m_polygon.push_back(sample);
  return m_distinctSamples.size() > distinct;
}

void FaceLoopAreaMeasurer::sampleChain() {
  m_distinctSamples.clear();
  m_polygon.clear();
  // The last distinct sample is the end of the straight curve before. The
  // chain took each curve for starting where that end is (continuesChain,
  // the same comparison as the distinct samples'), so its start would be
  // left out as equal to it: only the polygon takes it.
  bool afterStraightEnd = false;
  for (const ChainLink& chained : m_chain) {
    if (chained.curved < 0) {
      if (afterStraightEnd) {
        m_polygon.push_back(chained.start);
      } else {
        addSample(chained.start, false);
      }
      afterStraightEnd = addSample(chained.end, true);
      continue;
    }
    afterStraightEnd = false;
    m_curveSamples.clear();
    m_chainedCurves[static_cast<std::size_t>(chained.curved)].appendCurveSamples(m_curveSamples);
    for (unsigned i = 0; i < m_curveSamples.size(); ++i)
      addSample(m_curveSamples[i], i + 1 == m_curveSamples.size());
  }
}

double FaceLoopAreaMeasurer::straightChainAreaBound() const {
  // The polygon measured runs through the chained segments' starts, and
  // each of its edges adds (reference - start) . outward * |edge| to twice
  // the area, the outward direction a unit one: the sum of |reference -
  // start| * |edge| bounds it. The margin covers the rounding of both sums.
  double bound = 0.0;
  const std::size_t n = m_chain.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (m_chain[i].curved >= 0) return std::numeric_limits<double>::infinity();
    const VkGePoint3d& start = m_chain[i].start;
    bound += (m_chain.front().start - start).length() * (m_chain[(i + 1) % n].start - start).length();
  }
  return bound / 2.0 * (1.0 + 1e-9);
}

bool FaceLoopAreaMeasurer::loopArea(const VkBrFace& face, const VkBrLoop& loop, double& area) {
  return loopAreaAbove(face, loop, 0.0, area);
}

bool FaceLoopAreaMeasurer::loopAreaAbove(const VkBrFace& face, const VkBrLoop& loop, double floor,
                                         double& area) {
  m_edges.clear();
  walkLoopEdges(face, loop, [&](const LoopEdgeStep& step) {
    m_edges.push_back(step.edge);
    return true;
  });
  if (!chainStraightEdgesInTurn()) chainPending();
  if (floor > 0.0 && straightChainAreaBound() < floor) return false;
  sampleChain();
  const VkHvCurveLoop::PlaneFrame plane = VkHvCurveLoop::planeThroughSamples(m_distinctSamples);
  if (plane.result != eOk || m_polygon.empty()) return false;
  area = std::fabs(polygonAreaAroundPoint(m_polygon, plane.planeNormal(), m_polygon.front()));
  return true;
}

}  // namespace WQ_IFCEXPORT
