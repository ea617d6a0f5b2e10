/*
 * Applies affine matrices to points and adds vectors in place.
 */
#include "ge/vk_ge_point3d.h"

#include "ge/vk_ge_matrix3d.h"

const VkGePoint3d VkGePoint3d::kOrigin{0.0, 0.0, 0.0};

VkGePoint3d& VkGePoint3d::transformBy(const VkGeMatrix3d& m) {
  // Each row needs the old x, y and z, so they are saved before being overwritten.
  const VkGePoint3d p = *this;
  x = m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3);
  y = m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3);
  z = m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3);
  return *this;
}

VkGePoint3d& VkGePoint3d::operator+=(const VkGeVector3d& v) {
  return *this = *this + v;
}
