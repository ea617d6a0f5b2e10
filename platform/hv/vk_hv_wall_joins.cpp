// The trimmed curve of a wall: its centre line cut or stretched at the ends
// where it joins other walls.

#include <cmath>

#include "hv/vk_hv_host_obj.h"

namespace {

// The centre line of a wall with a straight location line.
bool centreLine(const VkHvVWall& wall, VkGePoint3d& a, VkGePoint3d& b) {
  const VkHvGCurvePtr location = wall.getLocationCurve();
  if (!location || location->getCurveType() != VkGe::kLineSeg3d) return false;
  a = location->getEndPoint(0);
  b = location->getEndPoint(1);
  VkGeVector3d along = b - a;
  along.z = 0.0;
  if (along.isZeroLength()) return false;
  along.normalize();
  // The location line lies the key reference offset to the left of the centre.
  const VkGeVector3d shift = VkGeVector3d(-along.y, along.x, 0.0) * -wall.getKeyRefOffset();
  a += shift;
  b += shift;
  return true;
}

// The parameter t of the point a + t (b - a) where the line meets the line
// through p and q, seen from above; false for parallel lines.
bool meetingParam(const VkGePoint3d& a, const VkGePoint3d& b, const VkGePoint3d& p, const VkGePoint3d& q,
                  double& t) {
  const double dx = b.x - a.x, dy = b.y - a.y, ex = q.x - p.x, ey = q.y - p.y;
  const double denominator = dx * ey - dy * ex;
  if (std::fabs(denominator) <= 1e-9 * std::hypot(dx, dy) * std::hypot(ex, ey)) return false;
  t = ((p.x - a.x) * ey - (p.y - a.y) * ex) / denominator;
  return true;
}

// Where an end of the line a-b reaches into the joined wall.
bool joinParam(const VkGePoint3d& a, const VkGePoint3d& b, int end, const VkHvVWall::Join& join, double& t) {
  const VkSmartPtr<VkHvVWall> other = join.wall.openAs<VkHvVWall>();
  VkGePoint3d p, q;
  if (!other || !centreLine(*other, p, q) || !meetingParam(a, b, p, q, t)) return false;
  if (join.reach == VkHvVWall::kToAxis) return true;
  VkGeVector3d along = q - p;
  along.z = 0.0;
  along.normalize();
  const VkGeVector3d side = VkGeVector3d(-along.y, along.x, 0.0) * (other->getTotalLayersWidth() / 2.0);
  double t1 = 0.0, t2 = 0.0;
  meetingParam(a, b, p + side, q + side, t1);
  meetingParam(a, b, p - side, q - side, t2);
  // Coming from the other end of the line, the near face is met first.
  const bool nearIsLower = end == 1;
  const bool wantLower = (join.reach == VkHvVWall::kToNearFace) == nearIsLower;
  t = wantLower ? std::fmin(t1, t2) : std::fmax(t1, t2);
  return true;
}

}  // namespace

VkResult VkHvVWall::getTrimmedCurve(VkHvGCurvePtr& curve) const {
  curve = nullptr;
  VkGePoint3d a, b;
  if (!centreLine(*this, a, b)) return eNotApplicable;
  double t[2] = {0.0, 1.0};
  bool joined = false;
  for (int end = 0; end < 2; ++end) {
    if (!m_joins[end].wall.isNull() && joinParam(a, b, end, m_joins[end], t[end])) joined = true;
  }
  if (!joined || !(t[1] > t[0])) return eNotApplicable;
  curve = VkHvGLine::create(a + (b - a) * t[0], a + (b - a) * t[1]);
  return eOk;
}
