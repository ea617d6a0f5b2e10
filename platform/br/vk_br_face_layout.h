#pragma once
// The boundary of a face laid out on its surface: every loop sampled into
// points (the loop's vertices exactly, curved edges within a deflection) and
// each point given its (u, v) on the surface. A periodic parameter is
// unwrapped along each loop so that the loops are plain polygons in (u, v),
// and each hole is shifted by whole periods to lie over its outer loop.
// Used by the mesher, the measurements and the envelope of a face.

#include <vector>

#include "br/vk_br_topology.h"

struct VkBrSampling {
  // The largest distance of a chord from a curved edge; <= 0 samples curves
  // in steps of at most 10 degrees of turning.
  double deflection = 0.0;
  // Straight spans longer than this are cut; 0 for no limit.
  double maxEdgeLength = 0.0;
  // At least this many points on each curved edge.
  int minPointsPerEdge = 0;
  // The largest angle (radians) between the surface normals at neighbouring
  // points of an edge; 0 for no limit.
  double normalTolerance = 0.0;
  // The most points the face's curved edges get, all together (0 for no
  // limit): where the limits above ask for more (a huge arc, a tiny
  // deflection), each curved edge gets its share, in proportion to what it
  // asked, in even steps. Vertices always count.
  int maxPoints = 0;
};

struct VkBrFaceLayout {
  std::vector<VkGePoint3d> points;
  std::vector<VkGePoint2d> uv;
  // Indices into points / uv, each loop in loop order, outer loop first.
  std::vector<std::vector<int>> loops;

  VkGeExtents3d box() const;
};

// False when a loop cannot be laid out as a polygon in (u, v): it winds round
// a periodic surface, or has fewer than three points.
bool vkBrLayOutFace(const VkBrFace& face, const VkBrSampling& sampling, VkBrFaceLayout& layout);
