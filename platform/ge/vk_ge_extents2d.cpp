/*
 * Grows a 2D box from points and other boxes, with inverted corners marking the empty state that
 * the adding methods test for.
 */
#include "ge/vk_ge_extents2d.h"

#include <algorithm>

namespace {
constexpr double kHuge = 1e20;
}

VkGeExtents2d::VkGeExtents2d() : m_min(kHuge, kHuge), m_max(-kHuge, -kHuge) {}

VkGeExtents2d::VkGeExtents2d(const VkGePoint2d& minPoint, const VkGePoint2d& maxPoint)
    : m_min(minPoint), m_max(maxPoint) {}

bool VkGeExtents2d::isValidExtents() const {
  return m_max.x >= m_min.x && m_max.y >= m_min.y;
}

VkGeExtents2d& VkGeExtents2d::addPoint(const VkGePoint2d& p) {
  // The first point replaces both corners, so the start values do not mix with real coordinates.
  if (!isValidExtents()) {
    m_min = m_max = p;
    return *this;
  }
  m_min = {std::min(m_min.x, p.x), std::min(m_min.y, p.y)};
  m_max = {std::max(m_max.x, p.x), std::max(m_max.y, p.y)};
  return *this;
}

VkGeExtents2d& VkGeExtents2d::addExt(const VkGeExtents2d& other) {
  // Without this test the inverted corners of an empty box would be added as points.
  if (!other.isValidExtents()) return *this;
  addPoint(other.m_min);
  return addPoint(other.m_max);
}

bool VkGeExtents2d::isEqualTo(const VkGeExtents2d& other, const VkGeTol& tol) const {
  return m_min.isEqualTo(other.m_min, tol) && m_max.isEqualTo(other.m_max, tol);
}
