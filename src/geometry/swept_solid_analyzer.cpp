/*
 * Looks for two congruent planar caps in a solid's faces and returns the profile face with the
 * path curve, or null. A curve node as path leads to a search for caps on the path's ends; without
 * one, caps are paired through the lateral faces they share, and an edge joining them becomes the
 * path. Both searches first keep the planar faces whose normal is perpendicular to the sweep
 * direction, then compare them pair by pair and stop at the first match. The outer entry point
 * turns most failures into null, while the inner ones let errors through. The functions keep no
 * state between calls.
 */
#include "geometry/swept_solid_analyzer.h"

#include <cmath>
#include <map>
#include <new>

#include "ge/vk_ge_circ_arc3d.h"
#include "geometry/curve_helpers.h"
#include "kernel/vk_error.h"
#include "run/fatal_errors.h"

namespace WQ_IFCEXPORT {

namespace {

// Absolute limit for differences of area, length and radius between caps and their edges.
constexpr double kZero = 1e-10;
// Ends of connecting edges and shifted edge copies match this closely.
constexpr double kMatchTolerance = 0.0005233832795;
// BIM curves and plane surfaces are taken into the geometry library at this tolerance.
const VkGeTol kConversionTol(1e-5, 1e-5);
// A face next to a cap along two edges: the cap and its lateral faces are no ring.
constexpr VkResult kFaceAdjacentTwice = static_cast<VkResult>(27);

using EdgePtr = VkSmartPtr<VkHvGEdge>;
using CurvePtr = VkSharedPtr<VkGeCurve3d>;

// Compares the underlying B-rep faces, so two pointers to different face objects can still mean
// the same face.
bool sameFace(const VkHvFace& a, const VkHvFace& b) {
  return a.brFace() == b.brFace();
}

// The edges of the face's loops (only the first loop when asked), in walk
// order. A chain element that is no edge throws VkError_NotThatKindOfClass.
VkArray<EdgePtr> faceEdges(const VkHvFace& face, bool firstLoopOnly = false) {
  VkArray<EdgePtr> edges;
  for (VkSmartPtr<VkHvGEdgeLoop> loop = face.getFirstLoop(); loop; loop = loop->getNextLoop()) {
    // The chain of a loop leads back to the loop element itself, which ends the walk.
    for (VkHvGEdgeBasePtr element = loop->getNext(); element && !element->isLoop();) {
      const EdgePtr edge(element.get());
      edges.append(edge);
      // An edge belongs to the loops of the faces on both its sides, so the next edge depends on
      // the side this face has.
      element = edge->getNextInLoop(edge->getFaceIndex(&face));
    }
    if (firstLoopOnly) break;
  }
  return edges;
}

// Gives the face on the other side of the edge, or null when there is none. An edge with the same
// face on both sides gives that face back.
VkHvFacePtr faceAcross(const VkHvGEdge& edge, const VkHvFace& face) {
  VkHvFacePtr other = edge.getFacesItem(0);
  if (other && sameFace(*other, face)) other = edge.getFacesItem(1);
  return other;
}

// The faces across the face's edges, keyed by face identity (the face's
// index in its B-rep), each with the edge shared with it.
struct Neighbour {
  VkHvFacePtr face;
  EdgePtr edge;
};
using Adjacency = std::map<std::int32_t, Neighbour>;

Adjacency adjacentFaces(const VkHvFace& face) {
  Adjacency adjacency;
  for (const EdgePtr& edge : faceEdges(face)) {
    const VkHvFacePtr other = faceAcross(*edge, face);
    if (!other) continue;
    // The map holds one edge for each neighbour, so a second edge to the same face cannot be
    // stored and ends the analysis with an error.
    if (!adjacency.emplace(other->brFace().index(), Neighbour{other, edge}).second) {
      throw VkError(kFaceAdjacentTwice, L"A face borders a cap face along two edges.");
    }
  }
  return adjacency;
}

// On failure the result is 0.0 and ok is false; ok is what tells a failed computation from a real
// area of zero.
double faceArea(const VkHvGeometry& brep, const VkHvFace& face, bool& ok) {
  double area = 0.0;
  ok = brep.computeAreaOfFace(&face, area) == eOk;
  return ok ? area : 0.0;
}

// Compares shape only, not position: type, length and, for arcs, radius. Curves other than line
// segments and circular arcs never count as congruent, so a cap bounded by a spline finds no
// match.
bool edgesCongruent(const VkHvGEdge& first, const VkHvGEdge& second) {
  CurvePtr a, b;
  if (first.getGeCurve(a) != eOk || second.getGeCurve(b) != eOk || !a || !b) return false;
  if (a->type() != b->type()) return false;
  if (std::fabs(a->length() - b->length()) > kZero) return false;
  if (a->type() == VkGe::kLineSeg3d) return true;
  if (a->type() != VkGe::kCircArc3d) return false;
  const double ra = static_cast<const VkGeCircArc3d&>(*a).radius();
  const double rb = static_cast<const VkGeCircArc3d&>(*b).radius();
  // Equal length is not enough for arcs: a quarter circle of radius 2 and a half circle of radius
  // 1 are both pi long.
  return std::fabs(ra - rb) <= kZero;
}

// Each face's box lies in its own plane's parameters, whose origin and axes
// differ between the two caps of a sweep (their normals point opposite ways):
// only the boxes' sizes can be compared, in either order of the axes.
bool sameEnvelopeSize(const VkGeExtents2d& a, const VkGeExtents2d& b) {
  const double tol = VkGeContext::gTol.equalPoint();
  const VkGeVector2d sizeA = a.maxPoint() - a.minPoint();
  const VkGeVector2d sizeB = b.maxPoint() - b.minPoint();
  const auto near = [tol](double p, double q) { return std::fabs(p - q) <= tol; };
  // A cap measured as 3 x 5 matches one measured as 5 x 3, because the second plane's axes may be
  // swapped.
  return (near(sizeA.x, sizeB.x) && near(sizeA.y, sizeB.y)) ||
         (near(sizeA.x, sizeB.y) && near(sizeA.y, sizeB.x));
}

// Runs the cheap comparisons of area and envelope before walking the edges. Edges are paired by
// their position in the two walks, so both faces must list congruent edges in the same order.
bool capFacesMatch(const VkHvGeometry& brep, const VkHvFace& a, const VkHvFace& b) {
  bool okA = false, okB = false;
  const double areaA = faceArea(brep, a, okA);
  const double areaB = faceArea(brep, b, okB);
  if (!okA || !okB || std::fabs(areaA - areaB) > kZero) return false;
  VkGeExtents2d envelopeA, envelopeB;
  if (a.getEnvelope(envelopeA) != eOk || b.getEnvelope(envelopeB) != eOk) return false;
  if (!sameEnvelopeSize(envelopeA, envelopeB)) return false;
  const VkArray<EdgePtr> edgesA = faceEdges(a);
  const VkArray<EdgePtr> edgesB = faceEdges(b);
  if (edgesA.size() != edgesB.size()) return false;
  for (std::uint32_t i = 0; i < edgesA.size(); ++i) {
    if (!edgesCongruent(*edgesA[i], *edgesB[i])) return false;
  }
  return true;
}

// The edge's curve in the direction the face's loop runs along it.
CurvePtr edgeCurveOnFace(const VkHvGEdge& edge, const VkHvFace& face) {
  const int side = edge.getFaceIndex(&face);
  if (side < 0) return CurvePtr();
  CurvePtr curve;
  if (edge.getGeCurve(curve) != eOk || !curve) return CurvePtr();
  // The curve is kept for an unflipped edge on side 0 and for a flipped edge on side 1; in the
  // other two cases it is reversed to follow the loop.
  if (edge.isFlipped() != (side == 1)) curve->reverseParam();
  return curve;
}

bool pointsMatch(const VkGePoint3d& a, const VkGePoint3d& b) {
  return a.isEqualTo(b, VkGeTol(kMatchTolerance, kMatchTolerance));
}

// The edges of lateral face N that join the ends of its two cap edges.
VkArray<EdgePtr> findConnectingEdges(const VkHvFace& lateral, const VkHvGEdge& capEdgeF,
                                     const VkHvGEdge& capEdgeG) {
  VkArray<EdgePtr> connecting;
  const CurvePtr a = edgeCurveOnFace(capEdgeF, lateral);
  const CurvePtr b = edgeCurveOnFace(capEdgeG, lateral);
  VkGePoint3d aStart, aEnd, bStart, bEnd;
  if (!a || !b || !a->hasStartPoint(aStart) || !a->hasEndPoint(aEnd) || !b->hasStartPoint(bStart) ||
      !b->hasEndPoint(bEnd)) {
    return connecting;
  }
  // Both cap edges run in the direction of the lateral face's loop, so they run opposite ways. On
  // a 4 x 3 rectangle, a goes (0,0) to (4,0) and b goes (4,3) to (0,3): aStart pairs with bEnd on
  // the left side, aEnd with bStart on the right.
  const VkGePoint3d pairs[2][2] = {{aStart, bEnd}, {aEnd, bStart}};
  for (const EdgePtr& edge : faceEdges(lateral, true)) {
    const VkGePoint3d p = edge->getFirstAndLastEdgeGePnt(false);
    const VkGePoint3d q = edge->getFirstAndLastEdgeGePnt(true);
    for (const auto& pair : pairs) {
      // The edge's own direction is unrelated to the pairs, so its ends are accepted in either
      // order.
      const bool joins = (pointsMatch(p, pair[0]) && pointsMatch(q, pair[1])) ||
                         (pointsMatch(p, pair[1]) && pointsMatch(q, pair[0]));
      // An edge that fits both pairs, as can happen when the cap edges are closed, is kept once
      // and so leaves fewer than the two edges the callers need.
      if (joins && !connecting.contains(edge)) connecting.append(edge);
    }
  }
  return connecting;
}

// A copy of the arc moved by d: the part of d along the arc's axis moves
// it, the part across widens or narrows it about its own centre.
VkGeCircArc3d* shiftedArcCopy(const VkGeCircArc3d& arc, const VkGePoint3d& p, const VkGeVector3d& d) {
  // The caller owns the returned copy. Example: an arc of radius 5 about the origin with axis Z, p
  // = (5,0,0) and d = (2,0,3). The axial part is (0,0,3), the radial part (2,0,0), and the
  // direction to the centre (-1,0,0), so the radius becomes 5 - (-2) = 7 and the arc rises by 3.
  VkGeCircArc3d* copy = arc.copy();
  if (d.isZeroLength()) return copy;
  const VkGeVector3d n = arc.normal().normal();
  const VkGeVector3d axial = n * d.dot(n);
  const VkGeVector3d radial = d - axial;
  const VkGeVector3d towardsCentre = (arc.center() - p).normal();
  copy->setRadius(arc.radius() - radial.dot(towardsCentre));
  copy->translateBy(axial);
  return copy;
}

// Equal as point sets: the two connecting edges of a lateral face run
// opposite ways around its loop.
bool sameCurve(const VkGeCurve3d& copy, const VkGeCurve3d& other) {
  const VkGeTol tol(kMatchTolerance, kMatchTolerance);
  if (copy.isEqualTo(other, tol)) return true;
  std::unique_ptr<VkGeCurve3d> reversed(copy.copy());
  reversed->reverseParam();
  return reversed->isEqualTo(other, tol);
}

// A face between the caps with the edges that lead from one cap to the other; a ring is accepted
// only when each face has exactly two.
struct LateralFace {
  VkHvFacePtr face;
  VkArray<EdgePtr> connecting;
};

bool connectingEdgesAreCopies(const VkArray<LateralFace>& laterals) {
  if (laterals.isEmpty()) return false;
  for (const LateralFace& lateral : laterals) {
    if (lateral.connecting.size() != 2) return false;
    const CurvePtr a = edgeCurveOnFace(*lateral.connecting[0], *lateral.face);
    const CurvePtr b = edgeCurveOnFace(*lateral.connecting[1], *lateral.face);
    VkGePoint3d aStart, bEnd;
    if (!a || !b || !a->hasStartPoint(aStart) || !b->hasEndPoint(bEnd) || a->type() != b->type())
      return false;
    // The two edges run opposite ways round the loop, so the end of b corresponds to the start of
    // a. With a from (4,0) to (4,3) and b from (0,3) to (0,0), d is (-4,0), and the moved copy
    // covers the same points as b.
    const VkGeVector3d d = bEnd - aStart;
    std::unique_ptr<VkGeCurve3d> copy;
    if (a->type() == VkGe::kLineSeg3d) {
      copy.reset(copyTranslatedCurve(*a, d));
    } else if (a->type() == VkGe::kCircArc3d) {
      copy.reset(shiftedArcCopy(static_cast<const VkGeCircArc3d&>(*a), aStart, d));
    } else {
      // Only straight and circular connecting edges are handled, which limits the face analysis to
      // paths of these two kinds.
      return false;
    }
    if (!sameCurve(*copy, *b)) return false;
  }
  return true;
}

// The lateral faces between caps F and G when they form one ring; empty
// when G is no match for F.
VkArray<LateralFace> matchCaps(const Adjacency& adjacentF, const VkHvFace& g) {
  const Adjacency adjacentG = adjacentFaces(g);
  // Equal counts together with the containment test below mean that both caps border the same set
  // of lateral faces.
  if (adjacentG.size() != adjacentF.size()) return {};
  for (const auto& [index, neighbour] : adjacentG) {
    if (!adjacentF.count(index)) return {};
  }
  VkArray<LateralFace> laterals;
  for (const auto& [index, neighbour] : adjacentF) {
    // The shared lateral face decides which edge of G belongs to which edge of F, so the order in
    // which the caps' loops run does not matter here.
    const EdgePtr& edgeG = adjacentG.at(index).edge;
    if (!edgesCongruent(*neighbour.edge, *edgeG)) return {};
    laterals.append(
        LateralFace{neighbour.face, findConnectingEdges(*neighbour.face, *neighbour.edge, *edgeG)});
    if (laterals.last().connecting.size() < 2) return {};
  }
  if (!connectingEdgesAreCopies(laterals)) return {};
  return laterals;
}

// The conversion to a plane throws for any other surface, so callers test isPlanar first.
VkGeVector3d planeNormal(const VkHvFace& face) {
  return VkSmartPtr<VkHvPlane>(face.getSurface().get())->getNormal();
}

bool liesOnPlaneSurface(const VkHvPlane& plane, const VkGePoint3d& point) {
  const VkGeSurface* surface = plane.getGeSurface();
  return surface && surface->isKindOf(VkGe::kPlanarEnt) && surface->isOn(point);
}

// The revolved faces' common axis; false when two of them disagree.
bool revolutionAxis(const VkArray<VkHvFacePtr>& faces, VkGeVector3d& axis) {
  // The caller passes a zero axis: the first revolved face with a surface sets it, and later ones
  // only have to be parallel to it. With no revolved face the axis stays zero and the result is
  // still true.
  for (const VkHvFacePtr& face : faces) {
    if (!face->isRevolved()) continue;
    const VkSmartPtr<VkHvSurface> surface = face->getSurface();
    if (!surface) continue;
    const VkSmartPtr<VkHvSurfRev> revolved(surface.get());
    const VkGeVector3d c = revolved->getXVec() + revolved->getYVec() + revolved->getZVec();
    if (axis.isZeroLength()) {
      axis = c;
    } else if (!c.isParallelTo(axis)) {
      return false;
    }
  }
  return true;
}

// Unlike adjacentFaces, this accepts a face met along several edges and lists it once for each;
// the result serves only for membership tests.
VkArray<VkHvFacePtr> collectAdjacentFaces(const VkArray<VkHvFacePtr>& faces) {
  VkArray<VkHvFacePtr> adjacent;
  for (const VkHvFacePtr& face : faces) {
    for (const EdgePtr& edge : faceEdges(*face)) {
      const VkHvFacePtr other = faceAcross(*edge, *face);
      if (other) adjacent.append(other);
    }
  }
  return adjacent;
}

bool containsFace(const VkArray<VkHvFacePtr>& faces, const VkHvFace& face) {
  for (const VkHvFacePtr& candidate : faces) {
    if (sameFace(*candidate, face)) return true;
  }
  return false;
}

// A face whose plane holds an end of the path; pathPoint records which end, and later decides
// which cap of a matching pair is the profile.
struct CapCandidate {
  VkHvFacePtr face;
  VkGeVector3d normal;
  VkGePoint3d pathPoint;
};

// The first end of the first edge of the face's first loop.
bool firstEdgePoint(const VkHvFace& face, VkGePoint3d& point) {
  const VkSmartPtr<VkHvGEdgeLoop> loop = face.getFirstLoop();
  if (!loop) return false;
  const VkHvGEdgeBasePtr first = loop->getNext();
  if (!first || first->isLoop()) return false;
  point = EdgePtr(first.get())->getFirstAndLastEdgeGePnt(false);
  return true;
}

}  // namespace

SweptSolidAnalyzerPtr tryAnalyzeSweptSolid(VkDAI::Model*, const VkHvGeometryPtr& brep,
                                           const VkGeVector3d* direction,
                                           const VkSmartPtr<VkRxObject>& path) {
  SweptSolidAnalyzerPtr analyzer;
  try {
    analyzer = analyzeSweptSolid(brep, direction, path);
  } catch (const std::bad_alloc&) {
    throw;  // the export ends; nothing to fall back on
  } catch (const VkError& e) {
    passOnOutOfMemory(e);
    return nullptr;  // the system's error: no simple sweep
  } catch (...) {
    // Any other failure of the analysis means: no simple sweep.
    return nullptr;
  }
  // The path analysis reports no unmatched faces, so this test can reject only results of the face
  // analysis.
  if (!analyzer || !analyzer->getUnmatchedFaces().isEmpty()) return nullptr;
  return analyzer;
}

SweptSolidAnalyzerPtr analyzeSweptSolid(const VkHvGeometryPtr& brep, const VkGeVector3d* direction,
                                        const VkSmartPtr<VkRxObject>& path) {
  if (!brep) return nullptr;
  const VkArray<VkHvFacePtr> faces = brep->getFaces();
  // The cast gives null for a null path or an object of another class, and the solid's own edges
  // are then searched for a path.
  const VkSmartPtr<VkHvGCurve> pathCurve = VkHvGCurve::cast(path.get());
  if (pathCurve) return analyzeSweptSolidAlongPath(faces, direction, *brep, *pathCurve);
  return analyzeSweptSolidFromFaces(faces, direction, *brep);
}

SweptSolidAnalyzerPtr analyzeSweptSolidAlongPath(const VkArray<VkHvFacePtr>& faces,
                                                 const VkGeVector3d* direction, const VkHvGeometry& brep,
                                                 const VkHvGCurve& path) {
  if (!direction) return nullptr;
  CurvePtr curve;
  if (path.getGeCurve(curve, kConversionTol) != eOk || !curve) return nullptr;
  const VkGePoint3d start = path.getEndPoint(0);
  const VkGePoint3d end = path.getEndPoint(1);

  VkArray<CapCandidate> candidates;
  for (const VkHvFacePtr& face : faces) {
    if (!face->isPlanar() || !face->isActive()) continue;
    const VkSmartPtr<VkHvPlane> plane(face->getSurface().get());
    const VkGeVector3d normal = plane->getNormal();
    // The direction must lie in the cap's plane, as the axis of a revolved solid does: with
    // direction (0,0,1), a face with normal (1,0,0) passes and one with normal (0,0,1) does not.
    if (!direction->isPerpendicularTo(normal)) continue;
    if (liesOnPlaneSurface(*plane, start)) {
      candidates.append(CapCandidate{face, normal, start});
    } else if (liesOnPlaneSurface(*plane, end)) {
      candidates.append(CapCandidate{face, normal, end});
    }
  }

  VkHvFacePtr profile;
  // Each round takes one candidate out and compares it with those left, so no pair is tried twice.
  while (!profile && candidates.size() >= 2) {
    const CapCandidate first = candidates[0];
    candidates.removeAt(0);
    VkGePoint3d f;
    if (!firstEdgePoint(*first.face, f)) continue;
    for (const CapCandidate& other : candidates) {
      if (other.normal.isEqualTo(first.normal) || other.normal.isEqualTo(-first.normal)) {
        // Caps of a sweep lie in different planes.
        VkGePoint3d g;
        if (!firstEdgePoint(*other.face, g)) continue;
        const VkGeVector3d across = (f - g).normal();
        // Two points of one plane are joined by a vector perpendicular to its normal. With normal
        // (0,0,1), (0,0,0) and (3,4,0) share a plane and are skipped, while (0,0,0) and (0,0,5)
        // are not.
        if (across.isZeroLength() || across.isPerpendicularTo(first.normal)) continue;
      }
      if (capFacesMatch(brep, *first.face, *other.face)) {
        profile = first.pathPoint.isEqualTo(start) ? first.face : other.face;
        break;
      }
    }
  }
  if (!profile) return nullptr;
  // The list of unmatched faces is empty because this analysis does not examine the faces between
  // the caps.
  return std::make_shared<SimpleSweptSolidAnalyzer>(profile, curve, *direction, VkArray<VkHvFacePtr>());
}

SweptSolidAnalyzerPtr analyzeSweptSolidFromFaces(const VkArray<VkHvFacePtr>& faces,
                                                 const VkGeVector3d* direction, const VkHvGeometry& brep) {
  // The smallest sweep has two caps and one lateral face.
  if (faces.size() < 3) return nullptr;
  VkGeVector3d sweepDirection = direction ? *direction : VkGeVector3d();
  if (!direction && !revolutionAxis(faces, sweepDirection)) return nullptr;

  VkArray<VkHvFacePtr> caps;
  for (const VkHvFacePtr& face : faces) {
    // The planar test has to come first, since planeNormal throws on a curved surface.
    if (face->isPlanar() && face->isActive() && planeNormal(*face).isPerpendicularTo(sweepDirection)) {
      caps.append(face);
    }
  }
  if (caps.size() < 2) return nullptr;

  VkHvFacePtr capF, capG;
  VkArray<LateralFace> laterals;
  for (const VkHvFacePtr& f : caps) {
    const Adjacency adjacentF = adjacentFaces(*f);
    bool okF = false;
    const double areaF = faceArea(brep, *f, okF);
    for (const VkHvFacePtr& g : caps) {
      if (sameFace(*g, *f)) continue;
      bool okG = false;
      // Comparing areas first spares most unequal pairs the walk over their edges and neighbours
      // in matchCaps.
      if (std::fabs(faceArea(brep, *g, okG) - areaF) > kZero) continue;
      laterals = matchCaps(adjacentF, *g);
      if (!laterals.isEmpty()) {
        capF = f;
        capG = g;
        break;
      }
    }
    if (capF) break;
  }
  if (!capF) return nullptr;

  // A non-empty result of matchCaps has two connecting edges on each lateral face, so both indexes
  // exist.
  const EdgePtr& pathEdge = laterals[0].connecting[0];
  const VkGePoint3d pathStart = pathEdge->getFirstAndLastEdgeGePnt(false);
  CurvePtr pathCurve;
  if (pathEdge->getGeCurve(pathCurve) != eOk || !pathCurve) return nullptr;

  VkHvFacePtr profile;
  for (const VkHvFacePtr& face : faces) {
    const VkSmartPtr<VkHvPlane> plane(face->getSurface().get());
    if (liesOnPlaneSurface(*plane, pathStart)) {
      profile = face;
      break;
    }
  }
  if (!profile) return nullptr;

  // Faces next to either cap count as explained, including the walls of holes that run from cap to
  // cap.
  const VkArray<VkHvFacePtr> adjacent = collectAdjacentFaces({capF, capG});
  VkArray<VkHvFacePtr> unmatched;
  for (const VkHvFacePtr& face : faces) {
    // A face that touches neither cap, such as the wall of a hole drilled from one side to
    // another, ends up here and makes tryAnalyzeSweptSolid return null.
    if (!sameFace(*face, *capF) && !sameFace(*face, *capG) && !containsFace(adjacent, *face))
      unmatched.append(face);
  }
  return std::make_shared<SimpleSweptSolidAnalyzer>(profile, pathCurve, sweepDirection, unmatched);
}

}  // namespace WQ_IFCEXPORT
