/*
 * Turns planes into matrices and uses such matrices to flatten points. The plane object, the loop
 * frame and the planar face all end in the same overload for a planar entity, so their axes are
 * built alike.
 */
#include "geometry/plane_matrices.h"

#include <cmath>

#include "ge/vk_ge_plane.h"
#include "hv/vk_hv_gbrep.h"

namespace WQ_IFCEXPORT {

VkGeMatrix3d getPlaneMatrix(const VkSmartPtr<VkHvPlane>& plane) {
  // A plane object holds a planar surface.
  return plane ? getPlaneMatrix(static_cast<const VkGePlanarEnt&>(*plane->getGeSurface())) : VkGeMatrix3d();
}

// Read as VkHvPlane's getOrigin, getXVector, getYVector and getNormal read it.
VkGeMatrix3d getPlaneMatrix(const VkGePlanarEnt& plane) {
  // Only x and y are used from this call; the matrix takes its origin from pointOnPlane. The
  // normal is brought to unit length, while x and y go in as they are.
  VkGePoint3d origin;
  VkGeVector3d x, y;
  plane.get(origin, x, y);
  return VkGeMatrix3d().setCoordSystem(plane.pointOnPlane(), x, y, plane.normal().normal());
}

VkGeMatrix3d getLoopPlaneMatrix(const VkHvCurveLoop::PlaneFrame& frame) {
  return getPlaneMatrix(VkGePlane(frame.origin, frame.xAxis, frame.yAxis));
}

VkGeMatrix3d getPlanarFaceMatrix(const VkHvFace* face) {
  if (!face || !face->isPlanar()) return VkGeMatrix3d();
  return getPlaneMatrix(VkSmartPtr<VkHvPlane>(face->getSurface()));
}

VkGePoint2d projectPointToPlane2D(const VkGeMatrix3d& matrix, const VkGeVector3d& direction,
                                  const VkGePoint3d& point) {
  const VkGePoint3d origin = matrix.getCsOrigin();
  const VkGeVector3d zAxis = matrix.getCsZAxis();
  const double k = zAxis.dot(direction);
  if (std::fabs(k) <= 1e-10) return VkGePoint2d(point.x, point.y);
  // The distance along direction, in multiples of its length, to the plane. With the world XY
  // plane, direction (1, 0, -1) and point (2, 3, 5), k is -1 and t is 5, which lands on (7, 3, 0)
  // and gives (7, 3).
  const double t = (origin - point).dot(zAxis) / k;
  const VkGeVector3d fromOrigin = (point + direction * t) - origin;
  return VkGePoint2d(fromOrigin.dot(matrix.getCsXAxis()), fromOrigin.dot(matrix.getCsYAxis()));
}

}  // namespace WQ_IFCEXPORT
