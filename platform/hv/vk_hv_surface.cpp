/*
 * Wraps geometry surfaces in typed nodes and answers questions about them by asking the wrapped
 * surface. The node class chosen at creation matters afterwards: the accessors of planes and of
 * surfaces of revolution cast without checking, so a node's class must match the surface it holds.
 */
#include "hv/vk_hv_surface.h"

#include "ge/vk_ge_revolution_surfaces.h"
#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkHvSurface, VkHvObject);
VK_RX_DEFINE_MEMBERS(VkHvPlane, VkHvSurface);
VK_RX_DEFINE_MEMBERS(VkHvSurfRev, VkHvSurface);

// A null surface fails the first test by its guard and the second because dynamic_cast of null
// gives null, so it ends in a plain VkHvSurface; projecting onto that node would dereference null.
VkSmartPtr<VkHvSurface> VkHvSurface::create(const VkSharedPtr<VkGeSurface>& surface) {
  if (surface && surface->isKindOf(VkGe::kPlanarEnt)) {
    return VkRxObjectImpl<VkHvPlane, VkHvSurface>::createObject(surface);
  }
  if (dynamic_cast<const VkGeRevolutionSurface*>(surface.get())) {
    return VkRxObjectImpl<VkHvSurfRev, VkHvSurface>::createObject(surface);
  }
  return VkRxObjectImpl<VkHvSurface>::createObject(surface);
}

void VkHvSurface::projectPntToSurf(const VkGePoint3d& point, VkGePoint3d& projected, double& distance) const {
  projected = m_surface->closestPointTo(point);
  distance = projected.distanceTo(point);
}

VkSmartPtr<VkHvPlane> VkHvPlane::createObject(const VkGePoint3d& origin, const VkGeVector3d& xAxis,
                                              const VkGeVector3d& yAxis) {
  return VkRxObjectImpl<VkHvPlane>::createObject(
      VkSharedPtr<VkGeSurface>(new VkGePlane(origin, xAxis, yAxis)));
}

VkGeVector3d VkHvPlane::getNormal() const {
  return plane().normal().normal();
}

VkGePoint3d VkHvPlane::getOrigin() const {
  return plane().pointOnPlane();
}

VkGeVector3d VkHvPlane::getXVector() const {
  VkGePoint3d origin;
  VkGeVector3d x, y;
  plane().get(origin, x, y);
  return x;
}

VkGeVector3d VkHvPlane::getYVector() const {
  VkGePoint3d origin;
  VkGeVector3d x, y;
  plane().get(origin, x, y);
  return y;
}

VkGeVector3d VkHvSurfRev::axis() const {
  return static_cast<const VkGeRevolutionSurface&>(*m_surface).axis();
}
