/*
 * Turns planar loops, or one curve, into swept IFC geometry. The loop path finds a plane, builds
 * profiles in that plane's 2D coordinates, then places them with the plane's frame and sweeps
 * them; a single group and several groups take separate routes that meet in the same last step.
 * Before that step the depth is converted from a distance across the plane to a length along the
 * sweep. The curve path instead writes the curve in space and sweeps it along the matrix's Z axis.
 * Failures on the way come back as null ids.
 */
#include "geometry/curve_loop_extrusion.h"

#include <cmath>

#include "geometry/curve_loop_profiles.h"
#include "geometry/ifc_curves.h"
#include "hv/vk_hv_element.h"
#include "hv/vk_hv_type_id.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_profiles.h"
#include "ifc/instance_checks.h"
#include "ifc/snapped_geometry.h"
#include "ifc/transform_stack.h"
#include "ifc/unit_registry.h"
#include "run/export_context.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {

namespace {

constexpr double kZero = 1e-10;

void takeTypeNameIfEmpty(const VkHvElement* element, VkString& name) {
  if (!element || !name.isEmpty()) return;
  const VkString typeName = element->getTypeName();
  if (!typeName.isEmpty()) name = typeName;
}

// The extruded area solid of a profile lying in the plane of matrix: its
// position is the plane's frame, its direction given in that frame.
VkDAIObjectId extrudeProfile(VkDAI::Model* model, const VkDAIObjectId& profile, const VkGeMatrix3d& matrix,
                             const VkGeVector3d& direction, double depthAlongDirection) {
  const VkGeVector3d xAxis = matrix.getCsXAxis();
  const VkGeVector3d yAxis = matrix.getCsYAxis();
  const VkGeVector3d zAxis = matrix.getCsZAxis();
  const VkGePoint3d origin = TransformStack::transformPoint(matrix.getCsOrigin());
  const VkGeVector3d axis = TransformStack::transformVector(zAxis);
  const VkGeVector3d refDirection = TransformStack::transformVector(xAxis);
  const VkDAIObjectId position = createPlacement3DStrict(model, &origin, &axis, &refDirection);
  // The dot products express the direction in the frame of position, which already carries the
  // transform stack, so the direction itself must not go through the stack as well. A sweep along
  // the plane's own normal gives (0, 0, 1) whatever the placement.
  const VkDAIObjectId extruded = getOrCreateDirection3D(
      model, VkGeVector3d(xAxis.dot(direction), yAxis.dot(direction), zAxis.dot(direction)));
  return createIfcExtrudedAreaSolid(model, profile, position, extruded, depthAlongDirection);
}

// |Z . direction|: how much of the direction crosses the plane of matrix.
double crossingFactor(const VkGeMatrix3d& matrix, const VkGeVector3d& direction) {
  // For unit vectors this is the cosine of the angle between normal and direction; the absolute
  // value makes a direction against the normal count the same.
  return std::fabs(matrix.getCsZAxis().dot(direction));
}

}  // namespace

VkDAIObjectId buildCompositeExtrusion(VkDAI::Model* model, const VkHvElement* element,
                                      const ExtrusionProfileData& profile, VkString& name) {
  const VkGeVector3d direction = profile.getDirection();
  VkArray<CurveLoopArray> groups;
  profile.getLoopGroups(groups);
  if (groups.size() >= 2) {
    return buildCompositeProfileExtrusion(model, element, groups, name, direction, profile.getDepth());
  }
  const CurveLoopArray loops = groups.isEmpty() ? profile.getLoops() : groups[0];
  if (loops.isEmpty()) return VkDAIObjectId();
  VkGeMatrix3d matrix;
  // The plane is found before the name is filled in, so a failure here leaves the caller's name as
  // it was.
  if (!computeLoopsPlaneMatrix(loops, direction, matrix)) return VkDAIObjectId();
  takeTypeNameIfEmpty(element, name);
  return buildExtrusionFromCurveLoops(model, name, loops, matrix, direction, profile.getDepth());
}

VkDAIObjectId buildExtrusionFromCurveLoops(VkDAI::Model* model, const VkString& name,
                                           const CurveLoopArray& loops, const VkGeMatrix3d& matrix,
                                           const VkGeVector3d& direction, double depth) {
  if (std::fabs(depth) <= kZero || loops.isEmpty()) return VkDAIObjectId();
  const double crossing = crossingFactor(matrix, direction);
  // Tested before the profile is built, so a direction lying in the plane writes no profile and
  // the division below has a divisor above 1e-10.
  if (crossing <= kZero) return VkDAIObjectId();
  const VkDAIObjectId profile = buildProfileFromCurveLoops(model, name, loops, matrix, direction);
  if (profile.isNull()) return VkDAIObjectId();
  // With a unit direction 60 degrees off the normal the crossing is 0.5, so a depth of 3 across
  // the plane becomes a sweep of 6.
  return extrudeProfile(model, profile, matrix, direction, depth / crossing);
}

VkDAIObjectId buildCompositeProfileExtrusion(VkDAI::Model* model, const VkHvElement* element,
                                             const VkArray<CurveLoopArray>& groups, VkString& name,
                                             const VkGeVector3d& direction, double depth) {
  if (std::fabs(depth) <= kZero) return VkDAIObjectId();
  // Unlike in the single-profile route, the name may change here even when null is returned later.
  takeTypeNameIfEmpty(element, name);
  bool hasBase = false;
  VkGeMatrix3d base;
  double depthAlongDirection = depth;
  VkArray<VkDAIObjectId> profiles;
  for (const CurveLoopArray& group : groups) {
    VkGeMatrix3d plane;
    if (!computeLoopsPlaneMatrix(group, direction, plane)) continue;
    if (!hasBase) {
      // Every group is written in the plane of the first one that has a plane.
      base = plane;
      hasBase = true;
      const double crossing = crossingFactor(base, direction);
      if (crossing <= kZero) return VkDAIObjectId();
      depthAlongDirection = depth / crossing;
    }
    // Uses base, not plane: the composite has one position and one sweep, so the 2D coordinates of
    // its parts must share one frame. Projecting along direction carries a group lying in another
    // plane into it.
    const VkDAIObjectId profile = buildProfileFromCurveLoops(model, name, group, base, direction);
    if (profile.isNull()) return VkDAIObjectId();
    profiles.append(profile);
  }
  if (profiles.isEmpty()) return VkDAIObjectId();
  const VkDAIObjectId composite = createIfcCompositeProfileDef(model, L"AREA", name, profiles);
  if (composite.isNull()) return VkDAIObjectId();
  return extrudeProfile(model, composite, base, direction, depthAlongDirection);
}

VkDAIObjectId buildSurfaceOfLinearExtrusion(VkDAI::Model* model, const VkGeCurve3d& curve,
                                            const VkGeMatrix3d& matrix, double depth, double offset,
                                            VkDAIObjectId& curveId) {
  // Cleared first, so a failed return leaves no earlier id with the caller.
  curveId = VkDAIObjectId();
  const VkGeVector3d zAxis = matrix.getCsZAxis();
  const ExportContext* context = exportContext();
  VkDAIObjectId written;
  if (context && context->isIfc4ReferenceView()) {
    written = createIfcIndexedPolyCurveFromCurve(model, &curve, matrix, zAxis);
  } else {
    CurvePointCache cache;
    written = createIfcCurveFromGeCurve(model, curve, &cache);
  }
  // The swept curve of an open profile must be a bounded curve.
  if (!isInstanceKindOf(written, VkIfc::kIfcBoundedCurve)) return VkDAIObjectId();
  // Set as soon as the curve is accepted, so it stays available to the caller whatever the later
  // steps return.
  curveId = written;
  const VkDAIObjectId sweptCurve = createIfcArbitraryOpenProfileDef(model, L"CURVE", VkString(), written);
  // The curve is written through the transform stack, so is the direction it
  // is extruded along; the surface starts offset below the curve and reaches
  // depth beyond that, both lengths in export units.
  const VkGeVector3d direction = TransformStack::transformVector(zAxis).normal();
  const UnitRegistry& units = getUnitRegistry();
  const double exportOffset = units.scaleByUnit(VkHvSpecTypeId::kLength, offset);
  // The shift starts from the origin, not from the curve, because the curve's own coordinates
  // already hold its place. With direction (0, 0, 1) and an export offset of 2 the location is (0,
  // 0, -2).
  const VkDAIObjectId location = getOrCreatePoint3D(model, VkGePoint3d::kOrigin - direction * exportOffset);
  // The null axes leave the IFC default orientation, so the curve, already transformed, is not
  // turned again.
  const VkDAIObjectId position = createIfcAxis2Placement3D(model, location, VkDAIObjectId(), VkDAIObjectId());
  return createIfcSurfaceOfLinearExtrusion(model, sweptCurve, position,
                                           getOrCreateDirection3D(model, direction),
                                           units.scaleByUnit(VkHvSpecTypeId::kLength, depth));
}

}  // namespace WQ_IFCEXPORT
