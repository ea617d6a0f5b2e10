#pragma once
// The caller's control of face triangulation. The mesher honours
// surfaceTolerance (the largest distance of a facet from the surface; 0 or
// less asks for 1/100 of the diagonal of the face's box),
// normalTolerance (the largest angle in degrees between the surface normals at
// a facet's corners; 360 turns the test off), maxFacetEdgeLength,
// pointsPerEdge (at least that many points on every curved edge when not 0)
// and maxNumGridLines (the most points of one face's mesh, 0 for the
// default: a face that would need more is sampled and refined more coarsely
// than the tolerances ask; a face mesh asked for by a deflection alone has
// the default's). The remaining fields are carried for callers that set
// them and do not change the result.

#include <cstdint>

struct wrTriangulationParams {
  std::uint32_t maxNumGridLines = 10000;
  double maxFacetEdgeLength = 100000.0;
  double normalTolerance = 360.0;
  double surfaceTolerance = 0.0;
  double gridAspectRatio = 0.0;
  std::uint16_t betweenKnots = 0;
  std::uint32_t pointsPerEdge = 0;
  bool recalculateSurfaceTolerance = true;
  bool fastMode = false;
  bool useTessellation = true;
};
