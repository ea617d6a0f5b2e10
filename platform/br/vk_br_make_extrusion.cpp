/*
 * Describes a straight extrusion to the general profile sweep. checkExtrusion validates the input
 * and works out the offset and the up direction; vkBrMakeExtrusion passes these through an
 * Extrusion object to vkBrSweepProfile, which builds the solid. The check-only entry point runs
 * the same checkExtrusion, so the two refuse the same input at that stage.
 */
#include <cmath>

#include "br/vk_br_make.h"
#include "br/vk_br_profile_sweep.h"
#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_revolution_surfaces.h"
#include "ge/vk_ge_swept_surfaces.h"

namespace {

// A straight sweep: every point moves by offset; lines sweep planes and arcs
// (square to the offset) cylinders, splines surfaces of linear extrusion.
class Extrusion : public VkBrProfileSweep {
 public:
  Extrusion(const VkGeVector3d& offset, const VkGeVector3d& up) : m_offset(offset), m_up(up) {}

  VkGeMatrix3d motion() const override { return VkGeMatrix3d().setToTranslation(m_offset); }
  VkGeVector3d up() const override { return m_up; }
  // A translated point travels in a straight line, so there is no curve to give.
  std::unique_ptr<VkGeCurve3d> pathOf(const VkGePoint3d&) const override { return nullptr; }
  std::unique_ptr<VkGeSurface> sideSurface(const VkGeCurve3d& curve) const override {
    if (curve.type() == VkGe::kCircArc3d) {
      const auto& arc = static_cast<const VkGeCircArc3d&>(curve);
      // The axis is up and not the arc's own normal, so it points the same way whichever way the
      // arc turns.
      return std::make_unique<VkGeCylinder>(arc.center(), m_up, arc.refVec(), arc.radius());
    }
    if (curve.type() == VkGe::kNurbCurve3d)
      return std::make_unique<VkGeExtrudedSurface>(curve, m_offset, m_up);
    // Whatever is neither an arc nor a spline is taken as straight, from its end points alone.
    // Both must differ, or the plane has no first direction.
    VkGePoint3d start, end;
    curve.hasStartPoint(start);
    curve.hasEndPoint(end);
    return std::make_unique<VkGePlane>(start, end - start, m_offset);
  }

 private:
  // Direction and signed depth in one vector.
  VkGeVector3d m_offset;
  // The profile plane's normal on the side m_offset points to.
  VkGeVector3d m_up;
};

// The profile and the offset of an extrusion, checked.
struct CheckedExtrusion {
  VkBrProfile profile;
  VkGeVector3d offset;
  VkGeVector3d up;
};

// Depth and direction are tested before the profile, so their errors are reported first.
CheckedExtrusion checkExtrusion(const VkArray<VkBrProfileLoop>& loops, const VkGeVector3d& direction,
                                double depth) {
  if (!std::isfinite(depth) || depth == 0.0)
    vkBrRefuse(L"the extrusion depth must be a finite number other than 0");
  if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z) ||
      direction.isZeroLength()) {
    vkBrRefuse(L"the extrusion direction must be a finite vector that is not zero");
  }
  // up stays unset until rise is known to be clear of zero.
  CheckedExtrusion checked{vkBrCheckedProfile(loops), direction.normal() * depth, {}};
  const VkBrProfile& profile = checked.profile;
  // The cosine between offset and plane normal; a negative depth flips its sign and so the choice
  // of up below.
  const double rise = checked.offset.normal().dot(profile.plane.normal());
  if (std::fabs(rise) <= 1e-9) vkBrRefuse(L"the extrusion direction lies in the profile plane");
  for (std::size_t l = 0; l < profile.loops.size(); ++l) {
    for (std::size_t c = 0; c < profile.loops[l].size(); ++c) {
      const VkGeCurve3d& curve = *profile.loops[l][c];
      if (curve.type() == VkGe::kCircArc3d && !static_cast<const VkGeCircArc3d&>(curve).normal().isParallelTo(
                                                  checked.offset, VkGeTol(profile.tol, 1e-9))) {
        vkBrRefuse(
            VkString().format(L"profile loop %d: arc %d is not perpendicular to the extrusion direction",
                              static_cast<int>(l), static_cast<int>(c)));
      }
    }
  }
  checked.up = rise > 0.0 ? profile.plane.normal() : -profile.plane.normal();
  return checked;
}

}  // namespace

void vkBrCheckExtrusion(const VkArray<VkBrProfileLoop>& loops, const VkGeVector3d& direction, double depth) {
  // The result is dropped; only the exceptions matter.
  checkExtrusion(loops, direction, depth);
}

VkBrBrep vkBrMakeExtrusion(const VkArray<VkBrProfileLoop>& loops, const VkGeVector3d& direction,
                           double depth) {
  CheckedExtrusion checked = checkExtrusion(loops, direction, depth);
  return vkBrSweepProfile(checked.profile, Extrusion(checked.offset, checked.up));
}
