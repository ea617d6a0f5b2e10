/*
 * Turns a plane profile about an axis lying in its plane, by less than a full turn. The maker
 * checks the input, reduces it to a unit axis and a positive angle, and finds the side of the axis
 * on which the profile lies. Revolution carries these results into vkBrSweepProfile and describes
 * the motion, the path of a point and the surface that a curve sweeps; its formulas depend on the
 * maker's checks having passed.
 */
#include <cmath>
#include <numbers>

#include "br/vk_br_make.h"
#include "br/vk_br_profile_sweep.h"
#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_revolution_surfaces.h"
#include "ge/vk_ge_swept_surfaces.h"

namespace {

// A turn about an axis: every point moves along a circle about it; a line
// sweeps a plane (square to the axis), a cylinder (parallel) or a cone, an
// arc a torus or, centred on the axis, a sphere, a spline a general surface
// of revolution.
class Revolution : public VkBrProfileSweep {
 public:
  // The axis must have unit length, since height() and footOf() project on it without dividing;
  // radial is square to it and points from the axis towards the profile.
  Revolution(const VkGePoint3d& origin, const VkGeVector3d& axis, const VkGeVector3d& radial, double angle,
             double tol)
      : m_origin(origin), m_axis(axis), m_radial(radial), m_angle(angle), m_tol(tol) {}

  VkGeMatrix3d motion() const override { return VkGeMatrix3d().setToRotation(m_angle, m_axis, m_origin); }
  // Points of the profile start moving along axis x radial.
  VkGeVector3d up() const override { return m_axis.cross(m_radial); }
  std::unique_ptr<VkGeCurve3d> pathOf(const VkGePoint3d& start) const override {
    const VkGePoint3d foot = footOf(start);
    // The vector from the foot to the start point puts that point at angle 0. It would be zero for
    // a point on the axis, which the maker refuses beforehand.
    return std::make_unique<VkGeCircArc3d>(foot, m_axis, start - foot, start.distanceTo(foot), 0.0, m_angle);
  }
  std::unique_ptr<VkGeSurface> sideSurface(const VkGeCurve3d& curve) const override {
    if (curve.type() == VkGe::kCircArc3d) {
      const auto& arc = static_cast<const VkGeCircArc3d&>(curve);
      const VkGePoint3d foot = footOf(arc.center());
      const double major = arc.center().distanceTo(foot);
      if (major <= m_tol) return std::make_unique<VkGeSphere>(arc.center(), arc.radius(), m_axis, m_radial);
      return std::make_unique<VkGeTorus>(foot, m_axis, m_radial, major, arc.radius());
    }
    if (curve.type() == VkGe::kNurbCurve3d)
      return std::make_unique<VkGeRevolvedSurface>(m_origin, m_axis, m_radial, curve);
    VkGePoint3d start, end;
    curve.hasStartPoint(start);
    curve.hasEndPoint(end);
    const double h0 = height(start), h1 = height(end), r0 = radius(start), r1 = radius(end);
    // Comes before the cone, whose division needs a height difference above the tolerance. A line
    // from radius 2 at height 0 to radius 5 at height 3 gives atan(3 / 3), or 45 degrees; run
    // backwards, both differences change sign and the angle stays the same.
    if (std::fabs(h1 - h0) <= m_tol) return std::make_unique<VkGePlane>(start, m_axis);
    if (std::fabs(r1 - r0) <= m_tol) return std::make_unique<VkGeCylinder>(m_origin, m_axis, m_radial, r0);
    return std::make_unique<VkGeCone>(footOf(start), m_axis, m_radial, r0, std::atan((r1 - r0) / (h1 - h0)));
  }

  double height(const VkGePoint3d& p) const { return (p - m_origin).dot(m_axis); }
  VkGePoint3d footOf(const VkGePoint3d& p) const { return m_origin + m_axis * height(p); }
  double radius(const VkGePoint3d& p) const { return p.distanceTo(footOf(p)); }

 private:
  VkGePoint3d m_origin;
  VkGeVector3d m_axis;
  VkGeVector3d m_radial;
  double m_angle;
  double m_tol;
};

}  // namespace

VkBrBrep vkBrMakeRevolution(const VkArray<VkBrProfileLoop>& loops, const VkGePoint3d& axisPoint,
                            const VkGeVector3d& axisDirection, double angle) {
  if (!std::isfinite(angle) || angle == 0.0 || std::fabs(angle) >= 2.0 * std::numbers::pi) {
    vkBrRefuse(L"the angle of a revolution must lie between 0 and a full turn, both excluded");
  }
  if (!std::isfinite(axisPoint.x) || !std::isfinite(axisPoint.y) || !std::isfinite(axisPoint.z) ||
      !std::isfinite(axisDirection.x) || !std::isfinite(axisDirection.y) || !std::isfinite(axisDirection.z) ||
      axisDirection.isZeroLength()) {
    vkBrRefuse(L"the axis of a revolution needs a finite point and a finite direction that is not zero");
  }
  VkBrProfile profile = vkBrCheckedProfile(loops);
  // A negative angle turns the other way about the same line.
  const VkGeVector3d axis = angle > 0.0 ? axisDirection.normal() : -axisDirection.normal();
  const VkGePlane& plane = profile.plane;
  if (std::fabs(plane.signedDistanceTo(axisPoint)) > profile.tol ||
      std::fabs(axis.dot(plane.normal())) > 1e-9) {
    vkBrRefuse(L"the axis of a revolution must lie in the profile plane");
  }
  // Every point of the profile lies on one side of the axis, off it.
  const VkGeVector3d side = plane.normal().cross(axis);
  // Signed distances from the axis, so the sign tells the side. With no samples at all, these
  // start values have a negative product and the profile is refused below.
  double nearest = 1e300, farthest = -1e300;
  for (const auto& loop : profile.samples) {
    for (const VkGePoint3d& p : loop) {
      const double d = (p - axisPoint).dot(side);
      nearest = std::min(nearest, d);
      farthest = std::max(farthest, d);
    }
  }
  // Distances from 2 to 5 keep side, -5 to -2 flip it, and -1 to 3 are refused next because their
  // product is negative.
  const VkGeVector3d radial = farthest > 0.0 ? side : -side;
  if (std::min(std::fabs(nearest), std::fabs(farthest)) <= profile.tol || nearest * farthest < 0.0) {
    vkBrRefuse(L"the profile of a revolution must lie on one side of its axis without touching it");
  }
  // The sign of the angle already went into axis, so passing it on here as well would turn the
  // profile the wrong way.
  const Revolution revolution(axisPoint, axis, radial, std::fabs(angle), profile.tol);
  for (std::size_t l = 0; l < profile.loops.size(); ++l) {
    for (std::size_t c = 0; c < profile.loops[l].size(); ++c) {
      const VkGeCurve3d& curve = *profile.loops[l][c];
      if (curve.type() != VkGe::kCircArc3d) continue;
      const auto& arc = static_cast<const VkGeCircArc3d&>(curve);
      const double major = revolution.radius(arc.center());
      // The whole circle counts, even where the arc itself stays clear: radius 3 with its centre 2
      // from the axis would sweep a torus that crosses itself. A centre within the tolerance of
      // the axis is let through because sideSurface() makes a sphere of it; both places must use
      // the same tolerance.
      if (major > profile.tol && major <= arc.radius() + profile.tol) {
        vkBrRefuse(
            VkString().format(L"profile loop %d: the circle of arc %d reaches the axis of the revolution",
                              static_cast<int>(l), static_cast<int>(c)));
      }
    }
  }
  // The profile is given away here, so plane must not be read afterwards; revolution holds its own
  // copies.
  return vkBrSweepProfile(vkBrOrientProfile(std::move(profile), revolution.up()), revolution);
}
