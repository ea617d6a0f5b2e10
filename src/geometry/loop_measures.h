#pragma once
// Sizes and areas of curve loops and polygons.

#include <span>

#include "ge/vk_ge_point3d.h"
#include "ge/vk_ge_vector3d.h"
#include "kernel/vk_array.h"

class VkHvCurveLoop;

namespace WQ_IFCEXPORT {

// The two sides of the loop's axis-aligned box in model units (see
// measureCurveLoopExtents); false, with both 0, for a loop without a plane.
bool getCurveLoopDimensions(const VkHvCurveLoop& loop, double& firstSide, double& secondSide);
// First side: dx, or dz when dx is within 1e-10 of 0; second side: dy, or dz
// when dy is. A horizontal loop gives (dx, dy), a vertical one parallel to X
// (dx, dz), one parallel to Y (dz, dy). Always true.
bool measureCurveLoopExtents(const VkHvCurveLoop& loop, double& firstSide, double& secondSide);

// The signed area of the closed polygon (first point not repeated) about
// normal, summed as edges seen from reference: positive when the points run
// counter-clockwise seen from the tip of normal; 0 for no points.
double polygonAreaAroundPoint(std::span<const VkGePoint3d> points, const VkGeVector3d& normal,
                              const VkGePoint3d& reference);
inline double polygonAreaAroundPoint(const VkArray<VkGePoint3d>& points, const VkGeVector3d& normal,
                                     const VkGePoint3d& reference) {
  return polygonAreaAroundPoint(std::span<const VkGePoint3d>(points.asVector()), normal, reference);
}

}  // namespace WQ_IFCEXPORT
