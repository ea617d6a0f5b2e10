/*
 * Evaluates, inverts, compares and transforms planes held as an origin and two axes. The normal is
 * not stored but recomputed from the axes on demand, so setAxes, which both VkGePlane::set
 * overloads and transformBy go through, is where their unit length and right angle are enforced.
 * The plain dot products in paramOf and signedDistanceTo depend on that.
 */
#include "ge/vk_ge_plane.h"

#include "kernel/vk_error.h"

bool VkGePlanarEnt::isKindOf(VkGe::EntityId kind) const {
  return kind == VkGe::kPlanarEnt || VkGeSurface::isKindOf(kind);
}

void VkGePlanarEnt::get(VkGePoint3d& origin, VkGeVector3d& axis1, VkGeVector3d& axis2) const {
  origin = m_origin;
  axis1 = m_axis1;
  axis2 = m_axis2;
}

double VkGePlanarEnt::signedDistanceTo(const VkGePoint3d& point) const {
  return (point - m_origin).dot(normal());
}

VkGePoint3d VkGePlanarEnt::project(const VkGePoint3d& point) const {
  return point - normal() * signedDistanceTo(point);
}

VkGePoint3d VkGePlanarEnt::evalPoint(const VkGePoint2d& param) const {
  return m_origin + m_axis1 * param.x + m_axis2 * param.y;
}

VkGePoint3d VkGePlanarEnt::evalPoint(const VkGePoint2d& param, int numDeriv,
                                     VkArray<VkGeVector3d>& derivatives, VkGeVector3d& normalOut) const {
  derivatives.clear();
  if (numDeriv >= 1) {
    derivatives.append(m_axis1);
    derivatives.append(m_axis2);
  }
  if (numDeriv >= 2) {
    // S is linear in u and v, so Suu, Suv and Svv are zero; they are still appended so that
    // callers find five entries.
    for (int i = 0; i < 3; ++i) derivatives.append(VkGeVector3d());
  }
  normalOut = normal();
  return evalPoint(param);
}

VkGePoint2d VkGePlanarEnt::paramOf(const VkGePoint3d& point, const VkGeTol&) const {
  const VkGeVector3d d = point - m_origin;
  return {d.dot(m_axis1), d.dot(m_axis2)};
}

void VkGePlanarEnt::getEnvelope(VkGeInterval& uRange, VkGeInterval& vRange) const {
  uRange = VkGeInterval();
  vRange = VkGeInterval();
}

// Compares only the direction of the normals and the offset between the planes. Equal planes may
// have different origins and axes, and so give different parameters for one point.
bool VkGePlanarEnt::isEqualTo(const VkGeEntity3d& other, const VkGeTol& tol) const {
  if (!other.isKindOf(VkGe::kPlanarEnt)) return false;
  const auto& plane = static_cast<const VkGePlanarEnt&>(other);
  return normal().isCodirectionalTo(plane.normal(), tol) &&
         std::fabs(signedDistanceTo(plane.m_origin)) <= tol.equalPoint();
}

VkGePlanarEnt& VkGePlanarEnt::transformBy(const VkGeMatrix3d& m) {
  VkGePoint3d origin = m_origin;
  VkGeVector3d axis1 = m_axis1, axis2 = m_axis2;
  // Works on copies because setAxes may throw, which then leaves the plane unchanged. It also
  // makes scaled axes unit again, and the normal follows from the new axes.
  setAxes(origin.transformBy(m), axis1.transformBy(m), axis2.transformBy(m));
  return *this;
}

void VkGePlanarEnt::setAxes(const VkGePoint3d& origin, const VkGeVector3d& axis1, const VkGeVector3d& axis2) {
  const VkGeVector3d a1 = axis1.normal();
  // Removes the part of axis2 along a1: (2, 0, 0) and (1, 3, 0) become (1, 0, 0) and (0, 1, 0).
  const VkGeVector3d a2 = (axis2 - a1 * axis2.dot(a1)).normal();
  if (!a1.isUnitLength() || !a2.isUnitLength()) {
    throw VkError(eDegenerateGeometry, L"a plane needs two axes that are not parallel");
  }
  m_origin = origin;
  m_axis1 = a1;
  m_axis2 = a2;
}

void VkGePlane::set(const VkGePoint3d& origin, const VkGeVector3d& normal) {
  if (normal.isZeroLength()) throw VkError(eDegenerateGeometry, L"a plane needs a normal that is not zero");
  const VkGeVector3d axis1 = normal.perpVector();
  // Normal x axis1 as the second axis makes axis1 x axis2 come out as the given normal, not its
  // opposite.
  setAxes(origin, axis1, normal.normal().cross(axis1));
}
