#pragma once
// The surface of a B-rep face: the geometry library's surface, with the
// plane's frame for planar faces.

#include "ge/vk_ge_plane.h"
#include "ge/vk_ge_point2d.h"
#include "hv/vk_hv_object.h"
#include "kernel/vk_shared_ptr.h"

class VkHvSurface : public VkHvObject {
  VK_RX_DECLARE_MEMBERS(VkHvSurface);

 public:
  // A surface node of the right kind for the surface (a VkHvPlane for
  // planes, a VkHvSurfRev for surfaces of revolution).
  static VkSmartPtr<VkHvSurface> create(const VkSharedPtr<VkGeSurface>& surface);

  const VkGeSurface* getGeSurface() const { return m_surface.get(); }
  VkGePoint3d evalPoint(const VkGePoint2d& param) const { return m_surface->evalPoint(param); }
  // The closest point of the surface and its distance from the point.
  void projectPntToSurf(const VkGePoint3d& point, VkGePoint3d& projected, double& distance) const;

 protected:
  explicit VkHvSurface(VkSharedPtr<VkGeSurface> surface) : m_surface(std::move(surface)) {}
  VkSharedPtr<VkGeSurface> m_surface;
};

// A surface turned about an axis (cylinder, cone, sphere, torus). The axis
// comes split into its parts along the model's X, Y and Z axes, so that the
// three vectors add up to the axis.
class VkHvSurfRev : public VkHvSurface {
  VK_RX_DECLARE_MEMBERS(VkHvSurfRev);

 public:
  explicit VkHvSurfRev(VkSharedPtr<VkGeSurface> surface) : VkHvSurface(std::move(surface)) {}
  VkGeVector3d getXVec() const { return {axis().x, 0.0, 0.0}; }
  VkGeVector3d getYVec() const { return {0.0, axis().y, 0.0}; }
  VkGeVector3d getZVec() const { return {0.0, 0.0, axis().z}; }

 private:
  VkGeVector3d axis() const;
};

class VkHvPlane : public VkHvSurface {
  VK_RX_DECLARE_MEMBERS(VkHvPlane);

 public:
  explicit VkHvPlane(VkSharedPtr<VkGeSurface> plane) : VkHvSurface(std::move(plane)) {}
  // A plane through origin with the two axes.
  static VkSmartPtr<VkHvPlane> createObject(const VkGePoint3d& origin, const VkGeVector3d& xAxis,
                                            const VkGeVector3d& yAxis);
  // The unit normal (the surface's, not the face's).
  VkGeVector3d getNormal() const;
  VkGePoint3d getOrigin() const;
  VkGeVector3d getXVector() const;
  VkGeVector3d getYVector() const;

 private:
  const VkGePlanarEnt& plane() const { return static_cast<const VkGePlanarEnt&>(*m_surface); }
};
