/*
 * Keeps a 3D box as two corners and grows, moves and compares it. Emptiness has no flag of its
 * own: isValidExtents reads it from the order of the corners, and the methods that add, transform
 * or expand ask it first.
 */
#include "ge/vk_ge_extents3d.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kHuge = 1e20;
}

const VkGeExtents3d VkGeExtents3d::kInvalid;

VkGeExtents3d::VkGeExtents3d() : m_min(kHuge, kHuge, kHuge), m_max(-kHuge, -kHuge, -kHuge) {}

VkGeExtents3d::VkGeExtents3d(const VkGePoint3d& minPoint, const VkGePoint3d& maxPoint)
    : m_min(minPoint), m_max(maxPoint) {}

void VkGeExtents3d::set(const VkGePoint3d& minPoint, const VkGePoint3d& maxPoint) {
  m_min = minPoint;
  m_max = maxPoint;
}

bool VkGeExtents3d::isValidExtents() const {
  return m_max.x >= m_min.x && m_max.y >= m_min.y && m_max.z >= m_min.z;
}

VkGeExtents3d& VkGeExtents3d::addPoint(const VkGePoint3d& p) {
  // Also restarts a box whose given corners are inverted on just one axis; its old corners are
  // dropped.
  if (!isValidExtents()) {
    m_min = m_max = p;
    return *this;
  }
  m_min = {std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z)};
  m_max = {std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z)};
  return *this;
}

VkGeExtents3d& VkGeExtents3d::addPoints(const VkArray<VkGePoint3d>& points) {
  for (const VkGePoint3d& p : points) addPoint(p);
  return *this;
}

VkGeExtents3d& VkGeExtents3d::addExt(const VkGeExtents3d& other) {
  if (!other.isValidExtents()) return *this;
  addPoint(other.m_min);
  return addPoint(other.m_max);
}

VkGeExtents3d& VkGeExtents3d::transformBy(const VkGeMatrix3d& m) {
  // Transforming the inverted corners of an empty box could put them in order and make it look
  // valid.
  if (!isValidExtents()) return *this;
  VkGeExtents3d moved;
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of corner choose maximum or minimum for x, y and z: corner 5 is max x, min y,
    // max z. All eight are needed because a rotation can make any of them the extreme one.
    VkGePoint3d p((corner & 1) ? m_max.x : m_min.x, (corner & 2) ? m_max.y : m_min.y,
                  (corner & 4) ? m_max.z : m_min.z);
    moved.addPoint(p.transformBy(m));
  }
  return *this = moved;
}

VkGeExtents3d& VkGeExtents3d::expandBy(double distance) {
  if (!isValidExtents()) return *this;
  const VkGeVector3d d(distance, distance, distance);
  // A negative distance shrinks the box, and one beyond half its width on an axis makes it
  // invalid.
  m_min = m_min - d;
  m_max = m_max + d;
  return *this;
}

bool VkGeExtents3d::contains(const VkGePoint3d& p, const VkGeTol& tol) const {
  const double t = tol.equalPoint();
  return p.x >= m_min.x - t && p.x <= m_max.x + t && p.y >= m_min.y - t && p.y <= m_max.y + t &&
         p.z >= m_min.z - t && p.z <= m_max.z + t;
}

bool VkGeExtents3d::isEqualTo(const VkGeExtents3d& other, const VkGeTol& tol) const {
  return m_min.isEqualTo(other.m_min, tol) && m_max.isEqualTo(other.m_max, tol);
}
