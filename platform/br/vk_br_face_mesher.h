#pragma once
// Triangulation of one face. The boundary is laid out on the surface (see
// vk_br_face_layout.h), ear-clipped in (u, v) and flipped towards the
// Delaunay triangulation in (u, v) scaled to the surface's lengths. On a
// curved surface (or with a longest edge given) the triangles are then
// refined by splitting inner edges until every edge and triangle lies within
// the deflection of the surface and turns with it by little, the normals at
// an edge's ends differ by no more than the normal tolerance and no edge is
// longer than the longest allowed. The boundary is sampled to the same
// limits beforehand and its edges are never split. The face meshes of a
// solid (getMesh) have at most the points of the triangulation options'
// maxNumGridLines (10000 by default).

#include <array>
#include <vector>

#include "br/vk_br_topology.h"

struct VkBrMeshControl {
  // The largest distance of a facet from the surface; <= 0 for 1/100 of the
  // diagonal of the face's box.
  double deflection = 0.0;
  // The largest angle (radians) between the normals at an edge's ends; <= 0 for no limit.
  double normalTolerance = 0.0;
  // The longest edge; 0 for no limit.
  double maxEdgeLength = 0.0;
  // At least this many points on each curved edge.
  int minPointsPerEdge = 0;
  // The most points of the triangulation (0 for no limit): the boundary's
  // curved edges share them (see VkBrSampling::maxPoints) and refinement
  // stops before it would pass them, so that a huge face or a tiny
  // deflection cannot make the meshing run for minutes.
  int maxPoints = 0;
};

struct VkBrFaceTriangulation {
  std::vector<VkGePoint3d> points;
  std::vector<VkGePoint2d> uv;
  // Counter-clockwise about the face's outward normal.
  std::vector<std::array<int, 3>> triangles;
};

// False when the face's boundary cannot be laid out or triangulated.
bool vkBrTriangulateFace(const VkBrFace& face, const VkBrMeshControl& control, VkBrFaceTriangulation& result);
