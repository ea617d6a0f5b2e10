#pragma once
// The control net of a rational B-spline surface (a NURBS surface): points
// and weights indexed [u][v], a degree and a full knot vector in each
// direction. The surfaces swept by a spline have exact nets: a spline turned
// about an axis is the spline's net carried round by circular arcs of
// degree 2 (at most a quarter turn each); a spline moved along a direction
// is of degree 1 along it. Each net has u and v as its surface has them, so
// the net's normal Su x Sv points the way the surface's does.

#include <vector>

#include "ge/vk_ge_point3d.h"
#include "ge/vk_ge_swept_surfaces.h"

struct VkGeNurbNet {
  int uDegree = 1, vDegree = 1;
  std::vector<double> uKnots, vKnots;
  std::vector<std::vector<VkGePoint3d>> points;
  std::vector<std::vector<double>> weights;

  bool isRational() const;
  // The point at (u, v) of the knot ranges.
  VkGePoint3d evalPoint(double u, double v) const;
};

// The net of the surface between the two angles (u of the surface); the
// meridian must be a VkGeNurbCurve3d (VkError(eNotApplicable) otherwise).
VkGeNurbNet vkGeNurbNetOfRevolution(const VkGeRevolvedSurface& surface, double fromAngle, double toAngle);
// The net of the surface between the two distances along its direction.
VkGeNurbNet vkGeNurbNetOfExtrusion(const VkGeExtrudedSurface& surface, double from, double to);
