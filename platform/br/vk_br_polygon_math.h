#pragma once
// Small measures of point polygons shared by the solid makers.

#include <cmath>
#include <vector>

#include "ge/vk_ge_point2d.h"
#include "ge/vk_ge_point3d.h"
#include "ge/vk_ge_vector3d.h"

// Newell's normal of a closed polygon: its length is twice the enclosed area,
// its sense makes the polygon run counter-clockwise about it.
inline VkGeVector3d vkBrNewellNormal(const std::vector<VkGePoint3d>& points) {
  VkGeVector3d n;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const VkGePoint3d& a = points[i];
    const VkGePoint3d& b = points[(i + 1) % points.size()];
    n += VkGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
  }
  return n;
}

inline bool vkBrIsFinite(const VkGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Even-odd test of a point against a closed polygon of the plane.
inline bool vkBrInsidePolygon(const std::vector<VkGePoint2d>& polygon, const VkGePoint2d& p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const VkGePoint2d &a = polygon[i], &b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}
