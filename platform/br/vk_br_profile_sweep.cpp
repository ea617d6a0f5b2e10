#include "br/vk_br_profile_sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "br/vk_br_builder.h"
#include "br/vk_br_polygon_math.h"
#include "br/vk_br_profile_crossings.h"
#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "ge/vk_ge_plane.h"
#include "kernel/vk_error.h"

namespace {

// Points of a profile may miss one another or their plane by this much relative to its size.
constexpr double kRelativeTolerance = 1e-6;

VkGePoint3d startOf(const VkGeCurve3d& curve) {
  VkGePoint3d p;
  curve.hasStartPoint(p);
  return p;
}

VkGePoint3d endOf(const VkGeCurve3d& curve) {
  VkGePoint3d p;
  curve.hasEndPoint(p);
  return p;
}

void appendCheckedLoop(const VkBrProfileLoop& given, int l, VkBrProfile& profile) {
  std::vector<std::unique_ptr<VkGeCurve3d>> curves;
  std::vector<VkGePoint3d> samples;
  curves.reserve(given.size());
  samples.reserve(given.size());
  bool hasArc = false;
  for (unsigned c = 0; c < given.size(); ++c) {
    const VkSharedPtr<VkGeCurve3d>& curve = given[c];
    if (curve.isNull()) vkBrRefuse(VkString().format(L"profile loop %d: curve %d is missing", l, c));
    const bool isArc = curve->type() == VkGe::kCircArc3d;
    const bool isSpline = curve->type() == VkGe::kNurbCurve3d;
    if (curve->type() != VkGe::kLineSeg3d && !isArc && !isSpline) {
      vkBrRefuse(VkString().format(
          L"profile loop %d: curve %d is neither a line segment, a circular arc nor a spline", l, c));
    }
    // A side face needs two ends on its curve; a spline has no way to be cut in two here.
    if (isSpline && curve->isClosed())
      vkBrRefuse(VkString().format(L"profile loop %d: curve %d is a closed spline", l, c));
    if (!vkBrIsFinite(startOf(*curve)) || !vkBrIsFinite(endOf(*curve))) {
      vkBrRefuse(
          VkString().format(L"profile loop %d: curve %d has a coordinate that is not a finite number", l, c));
    }
    if (!(curve->length() > 0.0))
      vkBrRefuse(VkString().format(L"profile loop %d: curve %d has no length", l, c));
    hasArc = hasArc || isArc || isSpline;
    if (isArc && curve->isClosed()) {
      const auto& arc = static_cast<const VkGeCircArc3d&>(*curve);
      const double mid = 0.5 * (arc.startAng() + arc.endAng());
      curves.push_back(std::make_unique<VkGeCircArc3d>(arc.center(), arc.normal(), arc.refVec(), arc.radius(),
                                                       arc.startAng(), mid));
      curves.push_back(std::make_unique<VkGeCircArc3d>(arc.center(), arc.normal(), arc.refVec(), arc.radius(),
                                                       mid, arc.endAng()));
    } else {
      curves.emplace_back(curve->copy());
    }
    if (isArc || isSpline) {
      VkArray<VkGePoint3d> points;
      curve->appendSamplePoints(nullptr, 0.0, points);
      for (unsigned i = 0; i + 1 < points.size(); ++i) samples.push_back(points[i]);
    } else {
      samples.push_back(startOf(*curve));  // a line's samples are its ends
    }
  }
  if (given.size() < 3 && !hasArc) {
    vkBrRefuse(VkString().format(L"profile loop %d: fewer than 3 points (%d curves and no arc)", l,
                                 static_cast<int>(given.size())));
  }
  profile.loops.push_back(std::move(curves));
  profile.samples.push_back(std::move(samples));
}

double distanceToPolygon(const std::vector<VkGePoint2d>& polygon, const VkGePoint2d& p) {
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const double dx = polygon[i].x - polygon[j].x, dy = polygon[i].y - polygon[j].y;
    const double lengthSqrd = dx * dx + dy * dy;
    const double t =
        lengthSqrd > 0.0
            ? std::clamp(((p.x - polygon[j].x) * dx + (p.y - polygon[j].y) * dy) / lengthSqrd, 0.0, 1.0)
            : 0.0;
    best = std::min(best, std::hypot(p.x - (polygon[j].x + t * dx), p.y - (polygon[j].y + t * dy)));
  }
  return best;
}

// A hole that reaches outside the outer loop would be subtracted from area it
// does not cut. The outer loop is judged by its samples, whose chords cut
// inside an arc by at most the sagitta of a 10 degree step: points outside
// by less than that count as inside.
void refuseHolesOutside(const VkBrProfile& profile) {
  if (profile.loops.size() < 2) return;
  double slack = profile.tol;
  for (const auto& curve : profile.loops[0]) {
    if (curve->type() != VkGe::kCircArc3d) continue;
    const double radius = static_cast<const VkGeCircArc3d&>(*curve).radius();
    slack = std::max(slack, profile.tol + radius * (1.0 - std::cos(std::numbers::pi / 36.0)));
  }
  std::vector<VkGePoint2d> outer;
  outer.reserve(profile.samples[0].size());
  for (const VkGePoint3d& p : profile.samples[0]) outer.push_back(profile.plane.paramOf(p));
  for (std::size_t l = 1; l < profile.samples.size(); ++l) {
    for (const VkGePoint3d& point : profile.samples[l]) {
      const VkGePoint2d p = profile.plane.paramOf(point);
      if (!vkBrInsidePolygon(outer, p) && distanceToPolygon(outer, p) > slack) {
        vkBrRefuse(VkString().format(L"profile loop %d reaches outside the outer loop", static_cast<int>(l)));
      }
    }
  }
}

void reverseLoop(std::vector<std::unique_ptr<VkGeCurve3d>>& loop) {
  std::reverse(loop.begin(), loop.end());
  for (std::unique_ptr<VkGeCurve3d>& curve : loop) curve->reverseParam();
}

// Whether the side face a curve sweeps runs against its surface. The solid
// lies on the left of the loop seen from up, so at the start profile the
// side face looks along tangent x up. A segment's tangent is the same all
// along it and a plane's normal all across it: only what bends is
// evaluated, at the curve's middle. d and unused are buffers the caller
// lends for every side.
bool sideRunsAgainstSurface(const VkGeCurve3d& curve, const VkGeSurface& surface, const VkGeVector3d& up,
                            VkArray<VkGeVector3d>& d, VkArray<VkGeVector3d>& unused) {
  const bool flat = surface.isKindOf(VkGe::kPlanarEnt);
  if (flat && curve.type() == VkGe::kLineSeg3d) {
    const auto& segment = static_cast<const VkGeLineSeg3d&>(curve);
    const VkGeVector3d tangent = segment.endPoint() - segment.startPoint();
    return static_cast<const VkGePlanarEnt&>(surface).normal().dot(tangent.cross(up)) < 0.0;
  }
  const VkGeInterval range = curve.getInterval();
  const VkGePoint3d mid = curve.evalPoint(0.5 * (range.lowerBound() + range.upperBound()), 1, d);
  VkGeVector3d surfaceNormal;
  if (flat)
    surfaceNormal = static_cast<const VkGePlanarEnt&>(surface).normal();
  else
    surface.evalPoint(surface.paramOf(mid), 1, unused, surfaceNormal);
  return surfaceNormal.dot(d[0].cross(up)) < 0.0;
}

}  // namespace

void vkBrRefuse(const VkString& text) {
  throw VkError(eInvalidInput, text);
}

VkBrProfile vkBrCheckedProfile(const VkArray<VkBrProfileLoop>& given) {
  if (given.isEmpty()) vkBrRefuse(L"a swept solid needs at least one profile loop");
  VkBrProfile profile;
  profile.loops.reserve(given.size());
  profile.samples.reserve(given.size());
  for (unsigned l = 0; l < given.size(); ++l) appendCheckedLoop(given[l], static_cast<int>(l), profile);
  VkGeExtents3d box;
  for (const auto& loop : profile.samples) {
    for (const VkGePoint3d& p : loop) box.addPoint(p);
  }
  profile.tol = std::max(1e-10, kRelativeTolerance * box.minPoint().distanceTo(box.maxPoint()));
  for (std::size_t l = 0; l < profile.loops.size(); ++l) {
    const auto& curves = profile.loops[l];
    for (std::size_t c = 0; c < curves.size(); ++c) {
      const std::size_t next = (c + 1) % curves.size();
      if (endOf(*curves[c]).distanceTo(startOf(*curves[next])) > profile.tol) {
        vkBrRefuse(VkString().format(
            L"profile loop %d is not closed: curve %d does not start where the one before ends",
            static_cast<int>(l), static_cast<int>(next)));
      }
    }
  }
  const VkGeVector3d outerNormal = vkBrNewellNormal(profile.samples[0]);
  if (outerNormal.length() <= profile.tol * profile.tol) vkBrRefuse(L"profile loop 0 encloses no area");
  profile.plane.set(profile.samples[0][0], outerNormal);
  for (std::size_t l = 0; l < profile.samples.size(); ++l) {
    for (const VkGePoint3d& p : profile.samples[l]) {
      if (std::fabs(profile.plane.signedDistanceTo(p)) > profile.tol) {
        vkBrRefuse(VkString().format(L"profile loop %d does not lie in the plane of the outer loop",
                                     static_cast<int>(l)));
      }
    }
  }
  refuseHolesOutside(profile);
  vkBrRefuseCrossings(profile);
  return profile;
}

VkBrOrientedProfile vkBrOrientProfile(VkBrProfile profile, const VkGeVector3d& up) {
  VkBrOrientedProfile oriented;
  oriented.turned.resize(profile.loops.size());
  for (std::size_t l = 0; l < profile.loops.size(); ++l) {
    const bool counterClockwise = vkBrNewellNormal(profile.samples[l]).dot(up) > 0.0;
    oriented.turned[l] = counterClockwise != (l == 0);
    if (oriented.turned[l]) reverseLoop(profile.loops[l]);
  }
  oriented.anchor = profile.samples[0][0];
  oriented.loops = std::move(profile.loops);
  return oriented;
}

VkBrBrep vkBrSweepProfile(const VkBrOrientedProfile& profile, const VkBrProfileSweep& sweep,
                          const std::optional<VkGeExtents3d>& box) {
  const VkGeVector3d up = sweep.up();
  const VkGeMatrix3d motion = sweep.motion();
  VkGeVector3d endUp = up;
  endUp.transformBy(motion);
  VkGePoint3d anchor = profile.anchor;
  std::size_t numCurves = 0, longestLoop = 0;
  for (const auto& loop : profile.loops) {
    numCurves += loop.size();
    longestLoop = std::max(longestLoop, loop.size());
  }
  VkBrBrepBuilder builder;
  // Each profile loop gives a loop on either cap and one side per curve.
  builder.reserve(2 * numCurves, 3 * numCurves, 2 + numCurves, 2 * profile.loops.size() + numCurves,
                  6 * numCurves);
  const std::int32_t startCap = builder.addFace(std::make_unique<VkGePlane>(anchor, -up));
  const std::int32_t endCap = builder.addFace(std::make_unique<VkGePlane>(anchor.transformBy(motion), endUp));
  std::vector<VkBrEdgeUse> capLoop;
  capLoop.reserve(longestLoop);
  VkArray<VkGeVector3d> d, unused;
  for (std::size_t l = 0; l < profile.loops.size(); ++l) {
    const auto& loop = profile.loops[l];
    const auto n = static_cast<std::int32_t>(loop.size());
    // Per curve c: the vertices low(c) on the start cap and high(c) on the end
    // cap, the path edge between them, then the edges along the curve on the
    // start and on the end cap.
    const std::int32_t firstVertex = builder.numVertices(), firstEdge = builder.numEdges();
    const auto low = [&](std::int32_t c) { return firstVertex + 2 * c; };
    const auto high = [&](std::int32_t c) { return firstVertex + 2 * c + 1; };
    const auto path = [&](std::int32_t c) { return firstEdge + c; };
    const auto startEdge = [&](std::int32_t c) { return firstEdge + n + 2 * c; };
    const auto endEdge = [&](std::int32_t c) { return firstEdge + n + 2 * c + 1; };
    for (std::int32_t c = 0; c < n; ++c) {
      const VkGePoint3d p = startOf(*loop[c]);
      VkGePoint3d moved = p;
      builder.addVertex(p);
      builder.addVertex(moved.transformBy(motion));
      builder.addEdge(low(c), high(c), sweep.pathOf(p));
    }
    for (std::int32_t c = 0; c < n; ++c) {
      const VkGeCurve3d& curve = *loop[c];
      const std::int32_t next = (c + 1) % n;
      std::unique_ptr<VkGeCurve3d> startCurve, endCurve;
      if (curve.type() != VkGe::kLineSeg3d) {
        startCurve.reset(curve.copy());
        endCurve.reset(curve.copy());
        endCurve->transformBy(motion);
      }
      builder.addEdge(low(c), low(next), std::move(startCurve));
      builder.addEdge(high(c), high(next), std::move(endCurve));
    }
    capLoop.clear();
    for (std::int32_t c = n; c-- > 0;) capLoop.push_back({startEdge(c), true});
    builder.addLoop(startCap, capLoop);
    capLoop.clear();
    for (std::int32_t c = 0; c < n; ++c) capLoop.push_back({endEdge(c), false});
    builder.addLoop(endCap, capLoop);
    // Side faces in the order the curves were given, also in a turned loop.
    for (std::int32_t k = 0; k < n; ++k) {
      const std::int32_t c = profile.turned[l] ? n - 1 - k : k;
      const VkGeCurve3d& curve = *loop[c];
      std::unique_ptr<VkGeSurface> surface = sweep.sideSurface(curve);
      const bool reversed = sideRunsAgainstSurface(curve, *surface, up, d, unused);
      const std::int32_t side = builder.addFace(std::move(surface), reversed);
      builder.addLoop(
          side, {{startEdge(c), false}, {path((c + 1) % n), false}, {endEdge(c), true}, {path(c), true}});
    }
  }
  // Every loop closes and every edge has a use each way by the layout above.
  return builder.buildTrusted(box);
}
