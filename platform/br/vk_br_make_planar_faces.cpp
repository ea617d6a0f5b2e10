/*
 * Builds a B-rep from a list of points and, per face, loops of indices into that list, the first
 * loop being the outer one. The vertices go into the builder first, so that a point's index can
 * name its vertex; each face is then checked, added as a plane and given its loops. One map of
 * edges lasts for the whole call and lets neighbouring faces share them. Later steps rely on the
 * checks before them, so vkBrRefuse must not return.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "br/vk_br_builder.h"
#include "br/vk_br_make.h"
#include "br/vk_br_polygon_math.h"
#include "br/vk_br_profile_sweep.h"
#include "kernel/vk_error.h"

namespace {

// Points of a face may miss their plane by this much relative to the solid's size.
constexpr double kRelativeTolerance = 1e-6;

}  // namespace

VkBrBrep vkBrMakeFromPlanarFaces(const VkArray<VkGePoint3d>& points,
                                 const VkArray<VkArray<VkArray<std::int32_t>>>& faces) {
  const auto numPoints = static_cast<std::int32_t>(points.size());
  VkGeExtents3d box;
  for (std::int32_t i = 0; i < numPoints; ++i) {
    if (!vkBrIsFinite(points[i]))
      vkBrRefuse(VkString().format(L"point %d has a coordinate that is not a finite number", i));
    box.addPoint(points[i]);
  }
  if (faces.isEmpty()) vkBrRefuse(L"a B-rep of planar faces needs at least one face");
  // Grows with the diagonal of the points' box and has a floor for tiny input: a diagonal of 50
  // gives 5e-5, one below 1e-4 gives 1e-10.
  const double tol = std::max(1e-10, kRelativeTolerance * box.minPoint().distanceTo(box.maxPoint()));

  VkBrBrepBuilder builder;
  for (std::int32_t i = 0; i < numPoints; ++i) builder.addVertex(points[i]);
  // Edges by their two points (lower index first, which is where each starts)
  // with the directions they were used in (1 forwards, 2 backwards).
  std::map<std::pair<std::int32_t, std::int32_t>, std::pair<std::int32_t, int>> edges;
  for (unsigned f = 0; f < faces.size(); ++f) {
    const auto& loops = faces[f];
    if (loops.isEmpty()) vkBrRefuse(VkString().format(L"face %d has no loop", f));
    std::vector<std::vector<VkGePoint3d>> loopPoints;
    for (unsigned l = 0; l < loops.size(); ++l) {
      if (loops[l].size() < 3) vkBrRefuse(VkString().format(L"face %d, loop %d: fewer than 3 points", f, l));
      std::vector<VkGePoint3d> corners;
      for (unsigned k = 0; k < loops[l].size(); ++k) {
        const std::int32_t index = loops[l][k];
        if (index < 0 || index >= numPoints) {
          vkBrRefuse(VkString().format(L"face %d, loop %d: point index %d does not exist", f, l, index));
        }
        corners.push_back(points[index]);
      }
      loopPoints.push_back(corners);
    }
    // The length is twice the enclosed area, hence the squared tolerance below. The outer loop is
    // counter-clockwise about this normal by construction, so the caller's point order decides
    // which way the face looks.
    const VkGeVector3d normal = vkBrNewellNormal(loopPoints[0]);
    if (normal.length() <= tol * tol)
      vkBrRefuse(VkString().format(L"face %d: the outer loop encloses no area", f));
    const VkGePlane plane(loopPoints[0][0], normal);
    for (std::size_t l = 0; l < loopPoints.size(); ++l) {
      for (const VkGePoint3d& p : loopPoints[l]) {
        if (std::fabs(plane.signedDistanceTo(p)) > tol) {
          vkBrRefuse(VkString().format(L"face %d, loop %d: the points are not in one plane", f,
                                       static_cast<int>(l)));
        }
      }
    }
    const std::int32_t face = builder.addFace(std::make_unique<VkGePlane>(plane));
    for (unsigned l = 0; l < loops.size(); ++l) {
      std::vector<std::int32_t> order(loops[l].begin(), loops[l].end());
      // Holes run the other way round than the outer loop.
      if (l > 0 && vkBrNewellNormal(loopPoints[l]).dot(normal) > 0.0)
        std::reverse(order.begin(), order.end());
      std::vector<VkBrEdgeUse> uses;
      for (std::size_t k = 0; k < order.size(); ++k) {
        // The modulo also sets the last point against the first, so a loop that repeats its first
        // point at the end is refused.
        const std::int32_t a = order[k], b = order[(k + 1) % order.size()];
        if (a == b || points[a].distanceTo(points[b]) <= tol) {
          vkBrRefuse(VkString().format(L"face %d, loop %d: point %d repeats the point before it", f, l, b));
        }
        // Faces that meet must find the same entry: going from point 7 to 3 gives the key (3, 7),
        // reversed, bit 2; the neighbour going from 3 to 7 takes bit 1. A third use finds its bit
        // taken, whichever way it runs.
        const auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
        auto found = edges.find(key);
        if (found == edges.end()) {
          found = edges.emplace(key, std::make_pair(builder.addEdge(key.first, key.second), 0)).first;
        }
        const bool reversed = a != key.first;
        // Bound by reference, so that the bit set below stays in the map for the faces that
        // follow.
        auto& [edge, directionsUsed] = found->second;
        if ((directionsUsed & (reversed ? 2 : 1)) != 0) {
          vkBrRefuse(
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
