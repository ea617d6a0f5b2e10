#include "geometry/curve_loop_extrusion.h"

#include <cmath>

#include "hv/vk_hv_type_id.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_profiles.h"
#include "ifc/snapped_geometry.h"
#include "ifc/transform_stack.h"
#include "ifc/unit_registry.h"
#include "module/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr double kZero = 1e-10;
// Chords of arcs stay within this distance of the curve (internal units).
constexpr double kChordTolerance = 0.01;

// The closed polyline of the loop in the frame's XY coordinates, in export units.
VkDAIObjectId profileCurve(VkDAI::Model* model, const VkHvCurveLoop& loop, const VkGeMatrix3d& toFrame) {
  const double scale = getUnitRegistry().getScale(VkHvSpecTypeId::kLength);
  VkArray<VkGePoint3d> samples;
  for (const VkSharedPtr<VkGeCurve3d>& curve : loop.curves()) {
    VkArray<VkGePoint3d> points;
    curve->appendSamplePoints(nullptr, kChordTolerance, points);
    // Each piece ends where the next begins: its last point is left to the next.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) samples.append(points[i]);
  }
  VkArray<VkDAIObjectId> points;
  for (VkGePoint3d p : samples) {
    p.transformBy(toFrame);
    points.append(getOrCreatePoint2D(model, VkGePoint2d(p.x * scale, p.y * scale)));
  }
  if (!points.isEmpty()) points.append(points[0]);
  return createIfcPolyline(model, points);
}

}  // namespace

VkDAIObjectId buildExtrusionFromCurveLoops(VkDAI::Model* model, const VkString& profileName,
                                           const VkArray<VkSmartPtr<VkHvCurveLoop>>& loops,
                                           const VkGeMatrix3d& placement, const VkGeVector3d& direction,
                                           double depth) {
  if (std::fabs(depth) <= kZero || loops.isEmpty()) return VkDAIObjectId();
  const VkGeVector3d normal = placement.getCsZAxis();
  if (std::fabs(direction.normal().dot(normal.normal())) <= kZero) return VkDAIObjectId();

  // Loops in model coordinates at the frame's height 0 are carried into
  // place by the placement; in the frame they keep their XY coordinates.
  VkGeMatrix3d toFrame;
  toFrame.setCoordSystem(VkGePoint3d::kOrigin, placement.getCsXAxis(), placement.getCsYAxis(), normal)
      .invert();
  const VkDAIObjectId outer = profileCurve(model, *loops[0], toFrame);
  VkArray<VkDAIObjectId> inner;
  for (std::size_t i = 1; i < loops.size(); ++i) inner.append(profileCurve(model, *loops[i], toFrame));
  const VkDAIObjectId profile =
      inner.isEmpty() ? createIfcArbitraryClosedProfileDef(model, L"AREA", profileName, outer)
                      : createIfcArbitraryProfileDefWithVoids(model, L"AREA", profileName, outer, inner);

  const VkGePoint3d origin = TransformStack::transformPoint(placement.getCsOrigin());
  const VkGeVector3d axis = TransformStack::transformVector(normal);
  const VkGeVector3d refDirection = TransformStack::transformVector(placement.getCsXAxis());
  const VkDAIObjectId position = createPlacement3DStrict(model, &origin, &axis, &refDirection);
  VkGeVector3d local = direction.normal();
  local.transformBy(toFrame);
  const double length = getUnitRegistry().scaleByUnit(VkHvSpecTypeId::kLength, std::fabs(depth));
  return createIfcExtrudedAreaSolid(model, profile, position, getOrCreateDirection3D(model, local), length);
}

}  // namespace WQ_IFCEXPORT
