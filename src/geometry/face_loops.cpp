#include "geometry/face_loops.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "ge/vk_ge_linear_ent3d.h"
#include "geometry/loop_edge_walk.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/unit_registry.h"
#include "kernel/vk_error.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

using CurvePtr = VkSharedPtr<VkGeCurve3d>;

CurvePtr reversedCopy(const VkGeCurve3d& curve) {
  CurvePtr reversed(curve.copy());
  reversed->reverseParam();
  return reversed;
}

// The ends of a curve as the loop's joining test reads them, read once:
// every curve still waiting is tested on every pass.
struct CurveEnds {
  explicit CurveEnds(const VkGeCurve3d& curve)
      : bounded(curve.hasStartPoint(start) && curve.hasEndPoint(end)) {}

  VkGePoint3d start, end;
  bool bounded;
};

// VkHvCurveLoop::append's test: a bounded curve joins an empty loop, or one
// that ends where it starts.
bool joins(const CurveEnds& ends, const std::optional<VkGePoint3d>& loopEnd) {
  return ends.bounded && (!loopEnd || loopEnd->isEqualTo(ends.start));
}

// A curve of the face's loop waiting to be chained, and its ends.
struct PendingCurve {
  CurvePtr curve;
  CurveEnds ends;
};

// Chains the curves into the loop: each pass takes the first curve that
// continues it, as it is or reversed; curves that never continue it stay
// out. The loop keeps the curves themselves: each is an edge's own copy.
// Which curve joins, and which way, is settled on the ends read once; a
// straight edge is tried reversed on the stack, so that only a reversed
// copy the loop takes is made.
void chainCurves(std::vector<PendingCurve> pending, VkHvCurveLoop& loop) {
  std::optional<VkGePoint3d> loopEnd;
  const auto take = [&](const CurvePtr& curve, const CurveEnds& ends) {
    loop.append(curve);
    loopEnd = ends.end;
  };
  const std::size_t passes = pending.size();
  for (std::size_t pass = 0; pass < passes; ++pass) {
    for (auto it = pending.begin(); it != pending.end(); ++it) {
      if (joins(it->ends, loopEnd)) {
        take(it->curve, it->ends);
      } else if (it->curve->type() == VkGe::kLineSeg3d) {
        VkGeLineSeg3d reversed(static_cast<const VkGeLineSeg3d&>(*it->curve));
        reversed.reverseParam();
        const CurveEnds ends(reversed);
        if (!joins(ends, loopEnd)) continue;
        take(CurvePtr(reversed.copy()), ends);
      } else {
        const CurvePtr reversed = reversedCopy(*it->curve);
        const CurveEnds ends(*reversed);
        if (!joins(ends, loopEnd)) continue;
        take(reversed, ends);
      }
      pending.erase(it);
      break;
    }
  }
}

VkSmartPtr<VkHvCurveLoop> edgeLoopCurves(const VkBrFace& face, const VkBrLoop& edgeLoop) {
  std::vector<PendingCurve> pending;
  pending.reserve(static_cast<std::size_t>(edgeLoop.numEdges()));
  walkLoopEdges(face, edgeLoop, [&](const LoopEdgeStep& step) {
    // The edge's curve is a new object: the loop may keep it.
    if (CurvePtr curve = step.edge.getCurve()) pending.push_back({curve, CurveEnds(*curve)});
    return true;
  });
  VkSmartPtr<VkHvCurveLoop> loop = VkHvCurveLoop::create();
  chainCurves(std::move(pending), *loop);
  return loop;
}

// The (u, v) of a point of the face.
VkGePoint2d surfaceParam(const VkGeSurface& surface, const VkGePoint3d& point) {
  return surface.paramOf(point);
}

// The loop's points in surface parameters: with interior points, those of
// each edge in traversal order and then its end; without, the ends only.
// False when an edge does not lie on the loop's face.
bool loopParams(const VkBrLoop& loop, bool withInterior, VkArray<VkGePoint2d>& params) {
  const VkBrFace face = loop.face();
  const VkGeSurface& surface = face.surface();
  bool onFace = true;
  walkLoopEdges(face, loop, [&](const LoopEdgeStep& step) {
    if (step.side < 0) return onFace = false;
    const bool reversed = step.reversed();
    if (withInterior) {
      VkArray<VkGePoint3d> interior;
      VkHvGEdge::getInteriorEdgeGePnts(step.edge, interior);
      if (reversed) interior.reverse();
      for (const VkGePoint3d& p : interior) params.append(surfaceParam(surface, p));
    }
    params.append(surfaceParam(surface, step.point(!reversed)));
    return true;
  });
  return onFace;
}

// The angle the polygon turns about q: +-2 pi inside, 0 outside.
double windingAngle(const VkArray<VkGePoint2d>& polygon, const VkGePoint2d& q) {
  if (polygon.isEmpty()) throw VkError_InvalidIndex();
  double sum = 0.0;
  for (unsigned i = 0; i < polygon.size(); ++i) {
    const VkGePoint2d& p0 = polygon[i];
    const VkGePoint2d& p1 = polygon[(i + 1) % polygon.size()];
    const double ax = p0.x - q.x, ay = p0.y - q.y, bx = p1.x - q.x, by = p1.y - q.y;
    sum += std::atan2(ax * by - ay * bx, ax * bx + ay * by);
  }
  return sum;
}

}  // namespace

unsigned getFaceCurveLoops(const VkHvFace* face, VkArray<VkSmartPtr<VkHvCurveLoop>>& loops) {
  loops.clear();
  if (!face) return 0;
  const VkBrFace& brFace = face->brFace();
  for (int i = 0; i < brFace.numLoops(); ++i) loops.append(edgeLoopCurves(brFace, brFace.loop(i)));
  return loops.size();
}

bool isEdgeLoopInsideLoop(const VkHvGEdgeLoop& inner, const VkHvGEdgeLoop& outer) {
  return isEdgeLoopInsideLoop(inner.brLoop(), outer.brLoop());
}

bool isEdgeLoopInsideLoop(const VkBrLoop& inner, const VkBrLoop& outer) {
  VkArray<VkGePoint2d> polygon, vertices;
  if (!loopParams(outer, true, polygon) || !loopParams(inner, false, vertices)) return false;
  constexpr double kFullTurn = 2.0 * std::numbers::pi;
  for (const VkGePoint2d& q : vertices) {
    const double w = windingAngle(polygon, q);
    if (std::fabs(w - kFullTurn) > 1e-10 && std::fabs(w + kFullTurn) > 1e-10) return false;
  }
  return true;
}

VkGeVector3d getFaceNormalAt(const VkHvFace* face, const VkGePoint2d& uv) {
  return face ? getFaceNormalAt(face->brFace(), uv) : VkGeVector3d();
}

VkGeVector3d getFaceNormalAt(const VkBrFace& face, const VkGePoint2d& uv) {
  // The normal comes without derivatives: asking for none spares the array.
  VkArray<VkGeVector3d> derivatives;
  VkGeVector3d normal;
  face.surface().evalPoint(uv, 0, derivatives, normal);
  // A face that runs against its surface faces the other way.
  return face.isReversed() ? -normal : normal;
}

double getFaceSlopeAngle(const VkHvFace* face, VkGeVector3d& axis) {
  const VkGeVector3d normal = getFaceNormalAt(face, VkGePoint2d(0.0, 0.0));
  axis.normalize();
  const double cosine = std::clamp(normal.dot(axis), -1.0, 1.0);
  return getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kAngle, std::numbers::pi / 2.0 - std::acos(cosine));
}

VkSmartPtr<VkHvFace> findLargestFaceFacingAxis(const VkSmartPtr<VkHvGNode>& node, const VkGeVector3d& axis) {
  const auto solid = VkHvGeometry::cast(node.get());
  if (!solid) return nullptr;
  const double axisComponents[3] = {axis.x, axis.y, axis.z};
  VkSmartPtr<VkHvFace> largest;
  double largestArea = 0.0;
  for (const VkHvFacePtr& face : solid->getFaces()) {
    const VkGeVector3d n = getFaceNormalAt(face.get(), VkGePoint2d(0.0, 0.0));
    const double normalComponents[3] = {n.x, n.y, n.z};
    bool facing = false;
    for (int i = 0; i < 3; ++i) {
      facing = facing || (std::fabs(axisComponents[i] - 1.0) <= 1e-10 && normalComponents[i] > 0.0) ||
               (std::fabs(axisComponents[i] + 1.0) <= 1e-10 && normalComponents[i] < 0.0);
    }
    double area = 0.0;
    if (facing && solid->computeAreaOfFace(face.get(), area) == eOk && area > largestArea) {
      largest = face;
      largestArea = area;
    }
  }
  return largest;
}

}  // namespace WQ_IFCEXPORT
