#include "br/vk_br_extrusion.h"

#include <cmath>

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
  std::unique_ptr<VkGeCurve3d> pathOf(const VkGePoint3d&) const override { return nullptr; }
  std::unique_ptr<VkGeSurface> sideSurface(const VkGeCurve3d& curve) const override {
    if (curve.type() == VkGe::kCircArc3d) {
      const auto& arc = static_cast<const VkGeCircArc3d&>(curve);
      return std::make_unique<VkGeCylinder>(arc.center(), m_up, arc.refVec(), arc.radius());
    }
    if (curve.type() == VkGe::kNurbCurve3d)
      return std::make_unique<VkGeExtrudedSurface>(curve, m_offset, m_up);
    VkGePoint3d start, end;
    curve.hasStartPoint(start);
    curve.hasEndPoint(end);
    return std::make_unique<VkGePlane>(start, end - start, m_offset);
  }

 private:
  VkGeVector3d m_offset;
  VkGeVector3d m_up;
};

VkGePoint3d startOf(const VkGeCurve3d& curve) {
  VkGePoint3d p;
  curve.hasStartPoint(p);
  return p;
}

// The profile and the offset of an extrusion, checked.
struct CheckedExtrusion {
  VkBrProfile profile;
  VkGeVector3d offset;
  VkGeVector3d up;
};

CheckedExtrusion checkExtrusion(const VkArray<VkBrProfileLoop>& loops, const VkGeVector3d& direction,
                                double depth) {
  if (!std::isfinite(depth) || depth == 0.0)
    vkBrRefuse(L"the extrusion depth must be a finite number other than 0");
  if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z) ||
      direction.isZeroLength()) {
    vkBrRefuse(L"the extrusion direction must be a finite vector that is not zero");
  }
  CheckedExtrusion checked{vkBrCheckedProfile(loops), direction.normal() * depth, {}};
  const VkBrProfile& profile = checked.profile;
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

VkBrExtrusion::VkBrExtrusion(const VkArray<VkBrProfileLoop>& loops, const VkGeVector3d& direction,
                             double depth) {
  CheckedExtrusion checked = checkExtrusion(loops, direction, depth);
  m_profile = vkBrOrientProfile(std::move(checked.profile), checked.up);
  m_offset = checked.offset;
  m_up = checked.up;
}

VkBrBrep VkBrExtrusion::build() const {
  // The exporter asks for the box of nearly every solid: the caps give it
  // for a fraction of what the faces' walk costs.
  return vkBrSweepProfile(m_profile, Extrusion(m_offset, m_up), capsExtents());
}

VkGeExtents3d VkBrExtrusion::getExtents() const {
  if (const std::optional<VkGeExtents3d> box = capsExtents()) return *box;
  return build().getExtents();
}

std::optional<VkGeExtents3d> VkBrExtrusion::capsExtents() const {
  for (const auto& loop : m_profile.loops) {
    for (const auto& curve : loop) {
      if (curve->type() == VkGe::kNurbCurve3d) return std::nullopt;
    }
  }
  // The solid's box is its faces' boxes added in face order, each face's the
  // ends of its edges (or the boxes of their curves) in loop order. The caps
  // hold every vertex and curve, so the side faces change nothing; even
  // between 0 and -0 the first value added stays. The caps are walked as
  // vkBrSweepProfile lays out their loops: the start cap against the
  // profile, the end cap along it.
  const VkGeMatrix3d motion = Extrusion(m_offset, m_up).motion();
  const auto moved = [&](VkGePoint3d p) { return p.transformBy(motion); };
  VkGeExtents3d startCap, endCap;
  for (const auto& loop : m_profile.loops) {
    const std::size_t n = loop.size();
    for (std::size_t c = n; c-- > 0;) {
      const VkGeCurve3d& curve = *loop[c];
      if (curve.type() == VkGe::kLineSeg3d) {
        startCap.addPoint(startOf(curve)).addPoint(startOf(*loop[(c + 1) % n]));
      } else {
        startCap.addExt(curve.getExtents());
      }
    }
    for (std::size_t c = 0; c < n; ++c) {
      const VkGeCurve3d& curve = *loop[c];
      if (curve.type() == VkGe::kLineSeg3d) {
        endCap.addPoint(moved(startOf(curve))).addPoint(moved(startOf(*loop[(c + 1) % n])));
      } else {
        const std::unique_ptr<VkGeCurve3d> carried(curve.copy());
        carried->transformBy(motion);
        endCap.addExt(carried->getExtents());
      }
    }
  }
  return VkGeExtents3d().addExt(startCap).addExt(endCap);
}

void vkBrCheckExtrusion(const VkArray<VkBrProfileLoop>& loops, const VkGeVector3d& direction, double depth) {
  checkExtrusion(loops, direction, depth);
}

VkBrBrep vkBrMakeExtrusion(const VkArray<VkBrProfileLoop>& loops, const VkGeVector3d& direction,
                           double depth) {
  return VkBrExtrusion(loops, direction, depth).build();
}
