/*
 * Builds the closest point, distance and on-surface tests on paramOf and evalPoint of the derived
 * class, so their accuracy is that of its paramOf.
 */
#include "ge/vk_ge_surface.h"

bool VkGeSurface::isKindOf(VkGe::EntityId kind) const {
  return kind == VkGe::kSurface || VkGeEntity3d::isKindOf(kind);
}

VkGePoint3d VkGeSurface::closestPointTo(const VkGePoint3d& point, const VkGeTol& tol) const {
  return evalPoint(paramOf(point, tol));
}

double VkGeSurface::distanceTo(const VkGePoint3d& point, const VkGeTol& tol) const {
  return closestPointTo(point, tol).distanceTo(point);
}

bool VkGeSurface::isOn(const VkGePoint3d& point, const VkGeTol& tol) const {
  return distanceTo(point, tol) <= tol.equalPoint();
}
