#pragma once
// The 2D counterpart of VkGeExtents3d, used for boxes in parameter space (the
// envelope of a face): invalid when new, valid when maximum >= minimum on both
// axes; adding to an invalid box starts it.

#include "ge/vk_ge_point2d.h"

class VkGeExtents2d {
 public:
  VkGeExtents2d();
  VkGeExtents2d(const VkGePoint2d& minPoint, const VkGePoint2d& maxPoint);

  const VkGePoint2d& minPoint() const { return m_min; }
  const VkGePoint2d& maxPoint() const { return m_max; }
  bool isValidExtents() const;
  VkGeExtents2d& addPoint(const VkGePoint2d& point);
  VkGeExtents2d& addExt(const VkGeExtents2d& other);
  bool isEqualTo(const VkGeExtents2d& other, const VkGeTol& tol = VkGeContext::gTol) const;

 private:
  VkGePoint2d m_min;
  VkGePoint2d m_max;
};
