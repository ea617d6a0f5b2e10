#pragma once
// The kinds of geometric entities. VkGeEntity3d::type answers the exact kind,
// isKindOf also the more general kinds it belongs to (a line segment is a
// linear entity and a curve). The values are stable: callers compare them as
// plain integers (11 circular arc, 17 elliptical arc, 19 line, 21 linear
// entity, 23 line segment).

namespace VkGe {
enum EntityId : int {
  kEntity3d = 1,
  kCurve3d = 5,
  kCircArc3d = 11,
  kEllipArc3d = 17,
  kLine3d = 19,
  kLinearEnt3d = 21,
  kLineSeg3d = 23,
  kPolyline3d = 31,
  kNurbCurve3d = 33,
  kSurface = 41,
  kPlanarEnt = 43,
  kPlane = 44,
  kCylinder = 46,
  kCone = 47,
  kSphere = 48,
  kTorus = 49,
  kRevolvedSurface = 50,
  kExtrudedSurface = 51,
};
}  // namespace VkGe
