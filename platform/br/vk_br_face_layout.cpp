#include "br/vk_br_face_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kMaxSplitDepth = 10;

VkGeVector3d surfaceNormalAt(const VkGeSurface& surface, const VkGePoint3d& p) {
  VkArray<VkGeVector3d> derivatives;
  VkGeVector3d normal;
  surface.evalPoint(surface.paramOf(p), 1, derivatives, normal);
  return normal;
}

// Appends the points of one loop edge, from its start up to (not including)
// its end: the curve's own samples (evenSamples of them in even steps when
// given), cut further where a span is longer than allowed or the surface
// turns more than allowed along it, adding at most addedLimit points so.
void sampleLoopEdge(const VkBrLoopEdge& use, const VkGeSurface& surface, const VkBrSampling& sampling,
                    int evenSamples, std::size_t addedLimit, std::vector<VkGePoint3d>& out) {
  if (use.edge().isStraight() && sampling.maxEdgeLength <= 0.0 && sampling.normalTolerance <= 0.0) {
    out.push_back(use.startVertex().point());
    return;
  }
  const VkSharedPtr<VkGeCurve3d> curve = use.getOrientedCurve();
  VkArray<VkGePoint3d> samples;
  VkArray<double> params;
  if (evenSamples > 0 && !use.edge().isStraight()) {
    curve->appendSamplePoints(evenSamples, samples, &params);
  } else {
    curve->appendSamplePoints(nullptr, sampling.deflection, samples, &params);
    if (!use.edge().isStraight() && static_cast<int>(samples.size()) < sampling.minPointsPerEdge) {
      samples.clear();
      params.clear();
      curve->appendSamplePoints(sampling.minPointsPerEdge, samples, &params);
    }
  }
  const auto tooCoarse = [&](const VkGePoint3d& a, const VkGePoint3d& b) {
    if (sampling.maxEdgeLength > 0.0 && a.distanceTo(b) > sampling.maxEdgeLength) return true;
    return sampling.normalTolerance > 0.0 &&
           surfaceNormalAt(surface, a).angleTo(surfaceNormalAt(surface, b)) > sampling.normalTolerance;
  };
  std::size_t added = 0;
  const auto refine = [&](auto& self, double t0, const VkGePoint3d& p0, double t1, const VkGePoint3d& p1,
                          int depth) -> void {
    if (depth >= kMaxSplitDepth || added >= addedLimit || !tooCoarse(p0, p1)) return;
    const double tm = 0.5 * (t0 + t1);
    const VkGePoint3d pm = curve->evalPoint(tm);
    self(self, t0, p0, tm, pm, depth + 1);
    out.push_back(pm);
    ++added;
    self(self, tm, pm, t1, p1, depth + 1);
  };
  // The vertices themselves end the run; the end belongs to the next edge.
  samples[0] = use.startVertex().point();
  samples[samples.size() - 1] = use.endVertex().point();
  for (unsigned i = 0; i + 1 < samples.size(); ++i) {
    out.push_back(samples[i]);
    refine(refine, params[i], samples[i], params[i + 1], samples[i + 1], 0);
  }
}

// The points of every edge of a loop, each edge's in a list of its own.
std::vector<std::vector<VkGePoint3d>> sampleLoop(const VkBrLoop& loop, const VkGeSurface& surface,
                                                 const VkBrSampling& sampling,
                                                 const std::vector<int>& evenSamples,
                                                 std::size_t addedLimit) {
  std::vector<std::vector<VkGePoint3d>> edges(static_cast<std::size_t>(loop.numEdges()));
  for (int e = 0; e < loop.numEdges(); ++e) {
    sampleLoopEdge(loop.edgeAt(e), surface, sampling, evenSamples.empty() ? 0 : evenSamples[e], addedLimit,
                   edges[e]);
  }
  return edges;
}

// The face's loops sampled within the sampling's limits; past its most
// points, again with each curved edge's share of them in even steps.
std::vector<std::vector<VkGePoint3d>> sampleLoops(const VkBrFace& face, const VkBrSampling& sampling) {
  const VkGeSurface& surface = face.surface();
  // Past the most points the first sampling only tells the edges' shares:
  // no edge needs to be cut finer than that for it.
  const std::size_t addedLimit = sampling.maxPoints > 0 ? static_cast<std::size_t>(sampling.maxPoints)
                                                        : std::numeric_limits<std::size_t>::max();
  std::vector<std::vector<std::vector<VkGePoint3d>>> edges;
  std::size_t total = 0;
  for (int l = 0; l < face.numLoops(); ++l) {
    edges.push_back(sampleLoop(face.loop(l), surface, sampling, {}, addedLimit));
    for (const auto& edge : edges.back()) total += edge.size();
  }
  if (sampling.maxPoints > 0 && total > static_cast<std::size_t>(sampling.maxPoints)) {
    const double share = static_cast<double>(sampling.maxPoints) / static_cast<double>(total);
    for (int l = 0; l < face.numLoops(); ++l) {
      std::vector<int> evenSamples;
      for (const auto& edge : edges[l])
        evenSamples.push_back(std::max(2, static_cast<int>(static_cast<double>(edge.size()) * share)));
      edges[l] = sampleLoop(face.loop(l), surface, sampling, evenSamples, 0);
    }
  }
  std::vector<std::vector<VkGePoint3d>> loops;
  for (const auto& loopEdges : edges) {
    std::vector<VkGePoint3d>& points = loops.emplace_back();
    for (const auto& edge : loopEdges) points.insert(points.end(), edge.begin(), edge.end());
  }
  return loops;
}

// Moves value by whole periods to lie nearest to reference.
double nearestPeriodic(double value, double reference, double period) {
  if (period <= 0.0) return value;
  return value - period * std::round((value - reference) / period);
}

}  // namespace

VkGeExtents3d VkBrFaceLayout::box() const {
  VkGeExtents3d result;
  for (const VkGePoint3d& p : points) result.addPoint(p);
  return result;
}

bool vkBrLayOutFace(const VkBrFace& face, const VkBrSampling& sampling, VkBrFaceLayout& layout) {
  layout = VkBrFaceLayout();
  const VkGeSurface& surface = face.surface();
  const double periods[2] = {surface.periodInU(), surface.periodInV()};
  double outerMid[2] = {0.0, 0.0};
  const std::vector<std::vector<VkGePoint3d>> sampled = sampleLoops(face, sampling);
  for (int l = 0; l < face.numLoops(); ++l) {
    const std::vector<VkGePoint3d>& points = sampled[l];
    if (points.size() < 3) return false;
    std::vector<VkGePoint2d> uv;
    uv.reserve(points.size());
    for (const VkGePoint3d& p : points) {
      VkGePoint2d param = surface.paramOf(p);
      if (!uv.empty()) {
        param.x = nearestPeriodic(param.x, uv.back().x, periods[0]);
        param.y = nearestPeriodic(param.y, uv.back().y, periods[1]);
      }
      uv.push_back(param);
    }
    // A loop that winds round the surface does not come back to where it began.
    const double closing[2] = {uv.back().x - uv.front().x, uv.back().y - uv.front().y};
    for (int k = 0; k < 2; ++k) {
      if (periods[k] > 0.0 && std::fabs(closing[k]) > 0.5 * periods[k]) return false;
    }
    double low[2] = {uv[0].x, uv[0].y}, high[2] = {uv[0].x, uv[0].y};
    for (const VkGePoint2d& p : uv) {
      low[0] = std::min(low[0], p.x), high[0] = std::max(high[0], p.x);
      low[1] = std::min(low[1], p.y), high[1] = std::max(high[1], p.y);
    }
    const double mid[2] = {0.5 * (low[0] + high[0]), 0.5 * (low[1] + high[1])};
    if (l == 0) {
      outerMid[0] = mid[0];
      outerMid[1] = mid[1];
    } else {
      const double shift[2] = {nearestPeriodic(mid[0], outerMid[0], periods[0]) - mid[0],
                               nearestPeriodic(mid[1], outerMid[1], periods[1]) - mid[1]};
      for (VkGePoint2d& p : uv) p = {p.x + shift[0], p.y + shift[1]};
    }
    std::vector<int> indices;
    for (std::size_t i = 0; i < points.size(); ++i) {
      indices.push_back(static_cast<int>(layout.points.size()));
      layout.points.push_back(points[i]);
      layout.uv.push_back(uv[i]);
    }
    layout.loops.push_back(std::move(indices));
  }
  return !layout.loops.empty();
}
