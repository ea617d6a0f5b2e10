/*
 * Checks its input, then feeds vertices, edges, faces and loops to a VkBrBrepBuilder, whose
 * build() gives the B-rep. An extrusion first copies its curves into ProfileLoop, tests closure,
 * plane and direction, and turns the loops to one agreed sense; the face normals and edge
 * directions built afterwards depend on that sense. Planar faces go in one by one, and a map of
 * point pairs lets neighbours share edges. Both paths measure gaps against a tolerance scaled to
 * the size of the input, and a failed check throws before build() is reached.
 */
#include "br/vk_br_make.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "br/vk_br_builder.h"
#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "ge/vk_ge_plane.h"
#include "ge/vk_ge_revolution_surfaces.h"
#include "kernel/vk_error.h"

namespace {

// Points of a profile may miss one another or their plane by this much relative to its size.
constexpr double kRelativeTolerance = 1e-6;

// Must not return: callers go on to use the value they have just tested, such as a curve checked
// for null.
[[noreturn]] void refuse(const VkString& text) {
  throw VkError(eInvalidInput, text);
}

// Newell's normal of a closed polygon: its length is twice the enclosed area,
// its sense makes the polygon run counter-clockwise about it.
VkGeVector3d newellNormal(const std::vector<VkGePoint3d>& points) {
  // For the unit square (0,0), (1,0), (1,1), (0,1) at z = 0 the z terms are 0, 0, 2 and 0, so n is
  // (0, 0, 2): twice the area of 1, pointing to the side from which the square runs
  // counter-clockwise.
  VkGeVector3d n;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const VkGePoint3d& a = points[i];
    const VkGePoint3d& b = points[(i + 1) % points.size()];
    n += VkGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
  }
  return n;
}

double sizeOf(const std::vector<std::vector<VkGePoint3d>>& loops) {
  VkGeExtents3d box;
  for (const auto& loop : loops) {
    for (const VkGePoint3d& p : loop) box.addPoint(p);
  }
  // The diagonal of one box round all loops, or 0 without points, in which case the caller's
  // tolerance falls back to its floor.
  return box.isValidExtents() ? box.minPoint().distanceTo(box.maxPoint()) : 0.0;
}

// Tested up front because a comparison with NaN is false, so a NaN coordinate would slip through
// tests of the form "distance > tol".
bool isFinite(const VkGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// --- extrusion -------------------------------------------------------------------

struct ProfileLoop {
  // Own copies, so reversing a loop leaves the caller's curves as they were. A whole circle takes
  // two entries here.
  std::vector<std::unique_ptr<VkGeCurve3d>> curves;
  std::vector<VkGePoint3d> samples;  // for the plane and sense tests
};

// Tests each curve on its own and copies it; whether the curves join up is left to the caller,
// which knows the tolerance. The loop number l serves only the error messages.
ProfileLoop checkedLoop(const VkBrProfileLoop& given, int l) {
  ProfileLoop loop;
  bool hasArc = false;
  for (unsigned c = 0; c < given.size(); ++c) {
    const VkSharedPtr<VkGeCurve3d>& curve = given[c];
    if (curve.isNull()) refuse(VkString().format(L"profile loop %d: curve %d is missing", l, c));
    const bool isArc = curve->type() == VkGe::kCircArc3d;
    if (curve->type() != VkGe::kLineSeg3d && !isArc) {
      refuse(
          VkString().format(L"profile loop %d: curve %d is neither a line segment nor a circular arc", l, c));
    }
    VkGePoint3d start, end;
    curve->hasStartPoint(start);
    curve->hasEndPoint(end);
    if (!isFinite(start) || !isFinite(end)) {
      refuse(
          VkString().format(L"profile loop %d: curve %d has a coordinate that is not a finite number", l, c));
    }
    // Written as a negated comparison so that a NaN length is refused as well.
    if (!(curve->length() > 0.0)) refuse(VkString().format(L"profile loop %d: curve %d has no length", l, c));
    hasArc = hasArc || isArc;
    if (isArc && curve->isClosed()) {
      // A whole circle becomes two half circles, so that every side face has two straight edges.
      const auto& arc = static_cast<const VkGeCircArc3d&>(*curve);
      // The halves meet at the middle angle: a circle from 0 to 2 pi is split at pi. Both keep the
      // centre, normal and reference vector, so they turn the same way.
      const double mid = 0.5 * (arc.startAng() + arc.endAng());
      loop.curves.emplace_back(
          new VkGeCircArc3d(arc.center(), arc.normal(), arc.refVec(), arc.radius(), arc.startAng(), mid));
      loop.curves.emplace_back(
          new VkGeCircArc3d(arc.center(), arc.normal(), arc.refVec(), arc.radius(), mid, arc.endAng()));
    } else {
      loop.curves.emplace_back(curve->copy());
    }
    VkArray<VkGePoint3d> samples;
    curve->appendSamplePoints(nullptr, 0.0, samples);
    // The last sample of a curve is left out because the next curve starts there. Writing i + 1 <
    // size, not i < size - 1, keeps the unsigned arithmetic from wrapping when there are no
    // samples.
    for (unsigned i = 0; i + 1 < samples.size(); ++i) loop.samples.push_back(samples[i]);
  }
  // Two straight segments cannot enclose an area, but one whole circle or an arc with its chord
  // can. An empty loop is refused here too, as it has no arc.
  if (given.size() < 3 && !hasArc) {
    refuse(VkString().format(L"profile loop %d: fewer than 3 points (%d curves and no arc)", l,
                             static_cast<int>(given.size())));
  }
  return loop;
}

void reverseLoop(ProfileLoop& loop) {
  std::reverse(loop.curves.begin(), loop.curves.end());
  // Both steps are needed: A to B, B to C becomes C to B, B to A, which is still a chain. The
  // samples keep their given order, so the sense of a loop has to be read from them before this
  // call.
  for (std::unique_ptr<VkGeCurve3d>& curve : loop.curves) curve->reverseParam();
}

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

}  // namespace

VkBrBrep vkBrMakeExtrusion(const VkArray<VkBrProfileLoop>& given, const VkGeVector3d& direction,
                           double depth) {
  if (given.isEmpty()) refuse(L"an extrusion needs at least one profile loop");
  if (!std::isfinite(depth) || depth == 0.0)
    refuse(L"the extrusion depth must be a finite number other than 0");
  if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z) ||
      direction.isZeroLength()) {
    refuse(L"the extrusion direction must be a finite vector that is not zero");
  }
  std::vector<ProfileLoop> loops;
  for (unsigned l = 0; l < given.size(); ++l) loops.push_back(checkedLoop(given[l], static_cast<int>(l)));
  std::vector<std::vector<VkGePoint3d>> samples;
  for (const ProfileLoop& loop : loops) samples.push_back(loop.samples);
  // A profile of size 100 gets 1e-4; below a size of 1e-4 the floor of 1e-10 takes over.
  const double tol = std::max(1e-10, kRelativeTolerance * sizeOf(samples));

  for (std::size_t l = 0; l < loops.size(); ++l) {
    const auto& curves = loops[l].curves;
    for (std::size_t c = 0; c < curves.size(); ++c) {
      // The index wraps round, so the last curve is also tested against the first.
      const std::size_t next = (c + 1) % curves.size();
      if (endOf(*curves[c]).distanceTo(startOf(*curves[next])) > tol) {
        refuse(VkString().format(
            L"profile loop %d is not closed: curve %d does not start where the one before ends",
            static_cast<int>(l), static_cast<int>(next)));
      }
    }
  }
  const VkGeVector3d outerNormal = newellNormal(loops[0].samples);
  // The normal's length is an area, hence the comparison with the square of the tolerance.
  if (outerNormal.length() <= tol * tol) refuse(L"profile loop 0 encloses no area");
  // The outer loop alone sets the plane; holes are measured against it as well.
  const VkGePlane profilePlane(loops[0].samples[0], outerNormal);
  for (std::size_t l = 0; l < loops.size(); ++l) {
    for (const VkGePoint3d& p : loops[l].samples) {
      if (std::fabs(profilePlane.signedDistanceTo(p)) > tol) {
        refuse(VkString().format(L"profile loop %d does not lie in the plane of the outer loop",
                                 static_cast<int>(l)));
      }
    }
  }
  // The sign of depth goes into offset, and rise is the cosine between offset and the plane's
  // normal. With both direction and normal along +z and a depth of -5, offset is (0, 0, -5), rise
  // is -1 and up becomes -z.
  const VkGeVector3d offset = direction.normal() * depth;
  const double rise = offset.normal().dot(profilePlane.normal());
  if (std::fabs(rise) <= 1e-9) refuse(L"the extrusion direction lies in the profile plane");
  // up: the profile normal on the side the solid grows to.
  const VkGeVector3d up = rise > 0.0 ? profilePlane.normal() : -profilePlane.normal();
  for (std::size_t l = 0; l < loops.size(); ++l) {
    const bool counterClockwise = newellNormal(loops[l].samples).dot(up) > 0.0;
    // Leaves the outer loop counter-clockwise about up and the holes clockwise, so the solid is on
    // the left of each curve when seen from the side up points to.
    if (counterClockwise != (l == 0)) reverseLoop(loops[l]);
    for (std::size_t c = 0; c < loops[l].curves.size(); ++c) {
      const VkGeCurve3d& curve = *loops[l].curves[c];
      if (curve.type() == VkGe::kCircArc3d &&
          !static_cast<const VkGeCircArc3d&>(curve).normal().isParallelTo(offset, VkGeTol(tol, 1e-9))) {
        refuse(VkString().format(L"profile loop %d: arc %d is not perpendicular to the extrusion direction",
                                 static_cast<int>(l), static_cast<int>(c)));
      }
    }
  }

  VkBrBrepBuilder builder;
  VkGeMatrix3d shift;
  shift.setToTranslation(offset);
  // The two caps are added before the side faces to keep the promised face order; their loops must
  // wait until the edges exist. The bottom faces away from the growing solid, hence -up.
  const std::int32_t bottom = builder.addFace(std::make_unique<VkGePlane>(loops[0].samples[0], -up));
  const std::int32_t top = builder.addFace(std::make_unique<VkGePlane>(loops[0].samples[0] + offset, up));
  std::vector<std::vector<VkBrEdgeUse>> bottomLoops, topLoops;
  for (const ProfileLoop& loop : loops) {
    const std::size_t n = loop.curves.size();
    // Entry c belongs to the start of curve c or to the curve itself. Only start points become
    // vertices, so a curve ends at the vertex of the next one and gaps within the tolerance close
    // up.
    std::vector<std::int32_t> low(n), high(n), rising(n), lowEdges(n), highEdges(n);
    for (std::size_t c = 0; c < n; ++c) {
      const VkGePoint3d p = startOf(*loop.curves[c]);
      low[c] = builder.addVertex(p);
      high[c] = builder.addVertex(p + offset);
      rising[c] = builder.addEdge(low[c], high[c]);
    }
    for (std::size_t c = 0; c < n; ++c) {
      const VkGeCurve3d& curve = *loop.curves[c];
      const std::size_t next = (c + 1) % n;
      std::unique_ptr<VkGeCurve3d> lowCurve, highCurve;
      // Only arcs hand a curve to their edges; a straight edge is given by its two vertices. The
      // upper arc is a second copy moved by offset.
      if (curve.type() == VkGe::kCircArc3d) {
        lowCurve.reset(curve.copy());
        highCurve.reset(curve.copy());
        highCurve->transformBy(shift);
      }
      lowEdges[c] = builder.addEdge(low[c], low[next], std::move(lowCurve));
      highEdges[c] = builder.addEdge(high[c], high[next], std::move(highCurve));
    }
    std::vector<VkBrEdgeUse> bottomLoop, topLoop;
    // The bottom is seen from the opposite side, so its edges run in reverse order and backwards:
    // 2, 1, 0 for three curves. The loop form counts an unsigned index down to 0 without wrapping.
    for (std::size_t c = n; c-- > 0;) bottomLoop.push_back({lowEdges[c], true});
    for (std::size_t c = 0; c < n; ++c) topLoop.push_back({highEdges[c], false});
    bottomLoops.push_back(bottomLoop);
    topLoops.push_back(topLoop);
    for (std::size_t c = 0; c < n; ++c) {
      const VkGeCurve3d& curve = *loop.curves[c];
      const std::size_t next = (c + 1) % n;
      std::unique_ptr<VkGeSurface> surface;
      bool reversed = false;
      if (curve.type() == VkGe::kCircArc3d) {
        const auto& arc = static_cast<const VkGeCircArc3d&>(curve);
        surface = std::make_unique<VkGeCylinder>(arc.center(), up, arc.refVec(), arc.radius());
        // The solid lies on the axis side of an arc that turns about up, else away from it.
        reversed = arc.normal().dot(up) < 0.0;
      } else {
        const VkGePoint3d p = startOf(curve);
        // Edge direction cross offset points out of the solid: an edge along +x of a
        // counter-clockwise profile, raised along +z, gives (0, -1, 0).
        surface = std::make_unique<VkGePlane>(p, endOf(curve) - p, offset);
      }
      const std::int32_t side = builder.addFace(std::move(surface), reversed);
      // Along the bottom, up at the far end, back along the top and down at the near end. Each
      // edge is thereby used once in each direction: low and high edges are shared with the caps,
      // rising edges with the neighbouring side.
      builder.addLoop(side,
                      {{lowEdges[c], false}, {rising[next], false}, {highEdges[c], true}, {rising[c], true}});
    }
  }
  for (const auto& loop : bottomLoops) builder.addLoop(bottom, loop);
  for (const auto& loop : topLoops) builder.addLoop(top, loop);
  return builder.build();
}

// --- planar faces ----------------------------------------------------------------

VkBrBrep vkBrMakeFromPlanarFaces(const VkArray<VkGePoint3d>& points,
                                 const VkArray<VkArray<VkArray<std::int32_t>>>& faces) {
  const auto numPoints = static_cast<std::int32_t>(points.size());
  VkGeExtents3d box;
  for (std::int32_t i = 0; i < numPoints; ++i) {
    if (!isFinite(points[i]))
      refuse(VkString().format(L"point %d has a coordinate that is not a finite number", i));
    box.addPoint(points[i]);
  }
  if (faces.isEmpty()) refuse(L"a B-rep of planar faces needs at least one face");
  const double tol = std::max(1e-10, kRelativeTolerance * box.minPoint().distanceTo(box.maxPoint()));

  VkBrBrepBuilder builder;
  // Vertices go in by point order because the edges below pass point indices as vertex indices.
  for (std::int32_t i = 0; i < numPoints; ++i) builder.addVertex(points[i]);
  // Edges by their two points (lower index first, which is where each starts)
  // with the directions they were used in (1 forwards, 2 backwards).
  std::map<std::pair<std::int32_t, std::int32_t>, std::pair<std::int32_t, int>> edges;
  for (unsigned f = 0; f < faces.size(); ++f) {
    const auto& loops = faces[f];
    if (loops.isEmpty()) refuse(VkString().format(L"face %d has no loop", f));
    std::vector<std::vector<VkGePoint3d>> loopPoints;
    for (unsigned l = 0; l < loops.size(); ++l) {
      if (loops[l].size() < 3) refuse(VkString().format(L"face %d, loop %d: fewer than 3 points", f, l));
      std::vector<VkGePoint3d> corners;
      for (unsigned k = 0; k < loops[l].size(); ++k) {
        const std::int32_t index = loops[l][k];
        // Has to come before the index is used to read points.
        if (index < 0 || index >= numPoints) {
          refuse(VkString().format(L"face %d, loop %d: point index %d does not exist", f, l, index));
        }
        corners.push_back(points[index]);
      }
      loopPoints.push_back(corners);
    }
    // The normal follows the outer loop as given and is not corrected, so the caller's order
    // decides which side is outside.
    const VkGeVector3d normal = newellNormal(loopPoints[0]);
    if (normal.length() <= tol * tol)
      refuse(VkString().format(L"face %d: the outer loop encloses no area", f));
    const VkGePlane plane(loopPoints[0][0], normal);
    for (std::size_t l = 0; l < loopPoints.size(); ++l) {
      for (const VkGePoint3d& p : loopPoints[l]) {
        if (std::fabs(plane.signedDistanceTo(p)) > tol) {
          refuse(VkString().format(L"face %d, loop %d: the points are not in one plane", f,
                                   static_cast<int>(l)));
        }
      }
    }
    const std::int32_t face = builder.addFace(std::make_unique<VkGePlane>(plane));
    for (unsigned l = 0; l < loops.size(); ++l) {
      std::vector<std::int32_t> order(loops[l].begin(), loops[l].end());
      // Holes run the other way round than the outer loop.
      if (l > 0 && newellNormal(loopPoints[l]).dot(normal) > 0.0) std::reverse(order.begin(), order.end());
      std::vector<VkBrEdgeUse> uses;
      for (std::size_t k = 0; k < order.size(); ++k) {
        // The last point is joined back to the first, so a loop need not repeat its start.
        const std::int32_t a = order[k], b = order[(k + 1) % order.size()];
        if (a == b || points[a].distanceTo(points[b]) <= tol) {
          refuse(VkString().format(L"face %d, loop %d: point %d repeats the point before it", f, l, b));
        }
        // Going from 5 to 2 gives the key (2, 5) with reversed true, and a neighbour going from 2
        // to 5 finds the same edge with reversed false.
        const auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
        auto found = edges.find(key);
        if (found == edges.end()) {
          found = edges.emplace(key, std::make_pair(builder.addEdge(key.first, key.second), 0)).first;
        }
        const bool reversed = a != key.first;
        // Bound by reference, so the direction bit set below is stored in the map.
        auto& [edge, directionsUsed] = found->second;
        // Two faces with matching orientation pass a shared edge in opposite directions. With one
        // bit for each direction, a third use is bound to be refused, while an edge used once is
        // accepted, as on the rim of an open shell.
        if ((directionsUsed & (reversed ? 2 : 1)) != 0) {
          refuse(
              VkString().format(L"face %d, loop %d: the edge from point %d to point %d is used twice in one "
                                L"direction (a face runs the wrong way round)",
                                f, l, a, b));
        }
        directionsUsed |= reversed ? 2 : 1;
        uses.push_back({edge, reversed});
      }
      builder.addLoop(face, uses);
    }
  }
  return builder.build();
}
