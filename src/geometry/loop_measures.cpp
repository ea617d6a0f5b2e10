/*
 * Measures curve loops by their bounding box and polygons by a signed sum over their edges. The
 * loop route rejects a loop without a plane, then hands over to the extents function, which makes
 * no such test. The polygon route works on bare points.
 */
#include "geometry/loop_measures.h"

#include <cmath>

#include "hv/vk_hv_spatial.h"

namespace WQ_IFCEXPORT {

namespace {
double sideOrHeight(double side, double height) {
  return std::fabs(side) <= 1e-10 ? height : side;
}
}  // namespace

bool getCurveLoopDimensions(const VkHvCurveLoop& loop, double& firstSide, double& secondSide) {
  firstSide = secondSide = 0.0;
  // Only whether the loop spans a plane counts: no plane is made to be dropped.
  if (loop.planeFrame().result != eOk) return false;
  return measureCurveLoopExtents(loop, firstSide, secondSide);
}

bool measureCurveLoopExtents(const VkHvCurveLoop& loop, double& firstSide, double& secondSide) {
  VkGeExtents3d box;
  loop.getExtents(box);
  firstSide = secondSide = 0.0;
  // A loop without valid extents keeps both sides at 0 and still returns true.
  if (!box.isValidExtents()) return true;
  const VkGeVector3d size = box.maxPoint() - box.minPoint();
  firstSide = sideOrHeight(size.x, size.z);
  secondSide = sideOrHeight(size.y, size.z);
  return true;
}

double polygonAreaAroundPoint(std::span<const VkGePoint3d> points, const VkGeVector3d& normal,
                              const VkGePoint3d& reference) {
  double sum = 0.0;
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const VkGeVector3d edge = points[(i + 1) % n] - points[i];
    const VkGeVector3d outward = normal.cross(edge).normal();
    // Each term is twice the signed triangle of edge and reference. For a counter-clockwise unit
    // square with the reference at its first corner the terms are 0, 1, 1, 0, so the result is 1.
    sum += (reference - points[i]).dot(outward) * edge.length();
  }
  return sum / 2.0;
}

}  // namespace WQ_IFCEXPORT
