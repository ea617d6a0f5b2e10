#include "exporters/member_axis.h"

#include <cmath>

#include "geometry/ifc_curves.h"
#include "hv/vk_hv_family_instance.h"
#include "hv/vk_hv_gcurve.h"
#include "ifc/category_state.h"
#include "representation/shape_representation.h"

namespace WQ_IFCEXPORT {

namespace {

const VkGeTol kCurveTolerance(1e-10, 1e-10);
constexpr double kZero = 1e-10;
// A line steeper than this (|X.z|) takes the X axis as its reference, not Z.
constexpr double kSteep = 0.707;

// The coordinate system of a line: its start, X along it, Y horizontal
// unless the line stands nearly upright.
VkGeMatrix3d lineSystem(const VkHvGLine& line) {
  VkGeVector3d x = line.getDirectionVector();
  x.normalize();
  const VkGeVector3d reference = std::fabs(x.z) < kSteep ? VkGeVector3d::kZAxis : VkGeVector3d::kXAxis;
  const VkGeVector3d y = reference.cross(x).normal();
  VkGeMatrix3d system;
  system.setCoordSystem(line.getEndPoint(0), x, y, x.cross(y));
  return system;
}

// The coordinate system of an arc: its centre, X and Y of its plane.
VkGeMatrix3d arcSystem(const VkHvGArc& arc) {
  const VkGeVector3d x = arc.getXDirection().normal(), z = arc.getNormal();
  VkGeVector3d y = arc.getYDirection().normal();
  if (std::fabs(x.dot(y)) > kZero) y = z.cross(x).normal();
  VkGeMatrix3d system;
  system.setCoordSystem(arc.getCenter(), x, y, z);
  return system;
}

}  // namespace

std::unique_ptr<MemberAxisInfo> createMemberAxisInfo(const VkHvElement& element) {
  const auto* instance = VkHvFamilyInstance::cast(&element).get();
  if (!instance || !instance->getCurveDriver()) return nullptr;
  const VkHvGCurvePtr driver = instance->getCurveDriver()->getCurve();
  if (!driver) return nullptr;
  VkGeMatrix3d system;
  if (driver->isA() == VkHvGLine::desc()) {
    system = lineSystem(static_cast<const VkHvGLine&>(*driver));
  } else if (driver->isA() == VkHvGArc::desc()) {
    system = arcSystem(static_cast<const VkHvGArc&>(*driver));
  } else {
    return nullptr;
  }
  VkSharedPtr<VkGeCurve3d> curve;
  if (driver->getGeCurve(curve, kCurveTolerance) != eOk || !curve) return nullptr;
  curve->transformBy(system.inverse());
  return std::make_unique<MemberAxisInfo>(curve, system);
}

VkDAIObjectId createMemberAxisRepresentation(VkDAI::Model* model, const VkHvElement& element,
                                             const VkHvObjectId& category, const MemberAxisInfo* axis,
                                             const VkGeMatrix3d* placement) {
  if (!axis) return VkDAIObjectId();
  VkGeMatrix3d working;
  if (placement) {
    working = *placement;
    if (placement->det() < 0.0) {
      // A mirrored placement is taken with the Y of each axis turned back.
      const auto unmirrored = [](VkGeVector3d v) { return VkGeVector3d(v.x, -v.y, v.z); };
      working.setCoordSystem(placement->getCsOrigin(), unmirrored(placement->getCsXAxis()),
                             unmirrored(placement->getCsYAxis()), unmirrored(placement->getCsZAxis()));
    }
  }
  VkGeMatrix3d toProduct = working.inverse();
  toProduct.postMultBy(axis->getCoordinateSystem());
  const VkSharedPtr<VkGeCurve3d> curve = axis->getCurve();
  curve->transformBy(toProduct);
  const VkDAIObjectId item = createIfcCurveFromGeCurve(model, *curve);
  if (item.isNull()) return VkDAIObjectId();
  return makeShapeRepresentation(model, &element, category, findNamedInstance(L"Axis"), L"Axis", L"Curve3D",
                                 {item});
}

}  // namespace WQ_IFCEXPORT
