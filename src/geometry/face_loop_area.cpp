#include "geometry/face_loop_area.h"

#include <cmath>

#include "geometry/loop_edge_walk.h"
#include "geometry/loop_measures.h"
#include "hv/vk_hv_spatial.h"

namespace WQ_IFCEXPORT {

FaceLoopAreaMeasurer::LoopCurve::LoopCurve(const VkBrEdge& edge) {
  // A straight edge's curve is a new segment between its vertices: held by
  // value, it costs no allocation.
  if (edge.isStraight()) {
    m_line = VkGeLineSeg3d(edge.startVertex().point(), edge.endVertex().point());
  } else {
    m_curved = edge.getCurve();
  }
  findEnds();
}

void FaceLoopAreaMeasurer::LoopCurve::findEnds() {
  if (!m_curved) {
    // What the segment's own start and end points are: evaluated at 0 and 1.
    m_start = m_line.evalPoint(0.0);
    m_end = m_line.evalPoint(1.0);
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
    turned.m_line = m_line;
    turned.m_line.reverseParam();
  }
  turned.findEnds();
  return turned;
}

void FaceLoopAreaMeasurer::LoopCurve::appendSamples(VkArray<VkGePoint3d>& samples) const {
  if (m_curved) {
    m_curved->appendSamplePoints(nullptr, 0.0, samples);
    return;
  }
  samples.append(m_start);
  samples.append(m_end);
}

bool FaceLoopAreaMeasurer::continuesChain(const LoopCurve& curve) const {
  if (!curve.isBounded()) return false;
  return m_chain.empty() || (m_chain.back().isBounded() && m_chain.back().end().isEqualTo(curve.start()));
}

void FaceLoopAreaMeasurer::chainPending() {
  m_chain.clear();
  const std::size_t passes = m_pending.size();
  for (std::size_t pass = 0; pass < passes; ++pass) {
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
      if (continuesChain(m_pending[i])) {
        m_chain.push_back(m_pending[i]);
      } else if (LoopCurve turned = m_pending[i].reversed(); continuesChain(turned)) {
        m_chain.push_back(std::move(turned));
      } else {
        continue;
      }
      m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
}

void FaceLoopAreaMeasurer::sampleChain() {
  m_distinctSamples.clear();
  m_polygon.clear();
  for (const LoopCurve& chained : m_chain) {
    m_curveSamples.clear();
    chained.appendSamples(m_curveSamples);
    // Each curve's end is the next curve's start: the polygon leaves it out.
    for (unsigned i = 0; i < m_curveSamples.size(); ++i) {
      VkHvCurveLoop::appendDistinctSample(m_distinctSamples, m_curveSamples[i]);
      if (i + 1 < m_curveSamples.size()) m_polygon.push_back(m_curveSamples[i]);
    }
  }
}

bool FaceLoopAreaMeasurer::loopArea(const VkBrFace& face, const VkBrLoop& loop, double& area) {
  m_pending.clear();
  walkLoopEdges(face, loop, [&](const LoopEdgeStep& step) {
    m_pending.emplace_back(step.edge);
    return true;
  });
  chainPending();
  sampleChain();
  const VkHvCurveLoop::PlaneFrame plane = VkHvCurveLoop::planeThroughSamples(m_distinctSamples);
  if (plane.result != eOk || m_polygon.empty()) return false;
  area = std::fabs(polygonAreaAroundPoint(m_polygon, plane.planeNormal(), m_polygon.front()));
  return true;
}

}  // namespace WQ_IFCEXPORT
