#include "ifc/snapped_geometry.h"

#include <cmath>

#include "ifc/category_state.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_representation.h"
#include "ifc/placement_attributes.h"
#include "kernel/vk_error.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {
namespace {

constexpr double kSnapTolerance = 0.001;
constexpr double kStrictTolerance = 1e-10;

bool near(double value, double target, double tolerance) {
  return std::fabs(value - target) <= tolerance;
}

VkArray<double> snapped(const VkArray<double>& values) {
  VkArray<double> result(values.size());
  for (const double v : values) result.append(snapToInteger(v));
  return result;
}

// The shared axis direction for ratios along an axis; null when they are none.
VkDAIObjectId sharedAxisDirection(const VkArray<double>& r) {
  const unsigned n = r.size();
  if (n != 2 && n != 3) return VkDAIObjectId();
  for (unsigned i = 0; i < n; ++i) {
    const bool positive = near(r[i], 1.0, kSnapTolerance);
    if (!positive && !near(r[i], -1.0, kSnapTolerance)) continue;
    for (unsigned j = 1; j < n; ++j) {
      if (!near(r[(i + j) % n], 0.0, kSnapTolerance)) return VkDAIObjectId();
    }
    const VkArray<VkDAIObjectId> axes =
        n == 3 ? getAxisDirections3D(positive) : getAxisDirections2D(positive);
    return axes[i];
  }
  return VkDAIObjectId();
}

bool isDefaultFrame(const VkGeVector3d& axis, const VkGeVector3d& ref, double tolerance) {
  return near(axis.x, 0.0, tolerance) && near(axis.y, 0.0, tolerance) && near(axis.z, 1.0, tolerance) &&
         near(ref.x, 1.0, tolerance) && near(ref.y, 0.0, tolerance) && near(ref.z, 0.0, tolerance);
}

VkDAIObjectId axisPlacement(VkDAI::Model* model, const VkGePoint3d* origin, const VkGeVector3d* axis,
                            const VkGeVector3d* refDirection, double tolerance) {
  const VkDAIObjectId location = origin ? getOrCreatePoint3D(model, *origin) : getGlobalOrigin();
  VkDAIObjectId axisId, refId;
  if (axis && refDirection && !isDefaultFrame(*axis, *refDirection, tolerance)) {
    axisId = getOrCreateDirection3D(model, *axis);
    refId = getOrCreateDirection3D(model, *refDirection);
  }
  return createIfcAxis2Placement3D(model, location, axisId, refId);
}

}  // namespace

double snapToInteger(double value) {
  const double up = std::ceil(value);
  if (near(value, up, kSnapTolerance)) return up;
  const double down = std::floor(value);
  return near(value, down, kSnapTolerance) ? down : value;
}

VkDAIObjectId getOrCreateCartesianPoint(VkDAI::Model* model, const VkArray<double>& coordinates) {
  const VkArray<double> c = snapped(coordinates);
  if (c.isEmpty()) throw VkError_InvalidIndex();
  if (c[0] == 0.0) {
    if (c.size() == 1) throw VkError_InvalidIndex();
    if (c[1] == 0.0) {
      if (c.size() == 2) return getGlobalOrigin2D();
      if (c.size() == 3 && c[2] == 0.0) return getGlobalOrigin();
    }
  }
  return createIfcCartesianPoint(model, c);
}

VkDAIObjectId getOrCreatePoint2D(VkDAI::Model* model, const VkGePoint2d& point) {
  return getOrCreateCartesianPoint(model, {point.x, point.y});
}

VkDAIObjectId getOrCreatePoint3D(VkDAI::Model* model, const VkGePoint3d& point) {
  return getOrCreateCartesianPoint(model, {point.x, point.y, point.z});
}

VkDAIObjectId getOrCreateDirection(VkDAI::Model* model, const VkArray<double>& ratios) {
  const VkArray<double> r = snapped(ratios);
  const VkDAIObjectId shared = sharedAxisDirection(r);
  return shared.isNull() ? createIfcDirection(model, r) : shared;
}

VkDAIObjectId getOrCreateDirection3D(VkDAI::Model* model, const VkGeVector3d& direction) {
  return getOrCreateDirection(model, {direction.x, direction.y, direction.z});
}

VkDAIObjectId createVector(VkDAI::Model* model, const VkGeVector3d& direction, double magnitude) {
  return createIfcVector(model, getOrCreateDirection3D(model, direction), magnitude);
}

VkDAIObjectId createPlacement3D(VkDAI::Model* model, const VkGePoint3d* origin, const VkGeVector3d* axis,
                                const VkGeVector3d* refDirection) {
  // Within the snapping tolerance the directions would be written as the defaults.
  return axisPlacement(model, origin, axis, refDirection, kSnapTolerance);
}

VkDAIObjectId createPlacement3DStrict(VkDAI::Model* model, const VkGePoint3d* origin,
                                      const VkGeVector3d* axis, const VkGeVector3d* refDirection) {
  return axisPlacement(model, origin, axis, refDirection, kStrictTolerance);
}

VkDAIObjectId createPlacement3DAt(VkDAI::Model* model, const VkGePoint3d* origin) {
  return createPlacement3D(model, origin, nullptr, nullptr);
}

VkDAIObjectId createOriginPlacement3D(VkDAI::Model* model) {
  return createPlacement3DAt(model, nullptr);
}

VkDAIObjectId createLocalPlacement(VkDAI::Model* model, const VkDAIObjectId& parent,
                                   const VkDAIObjectId& relativePlacement) {
  const VkDAIObjectId relative =
      relativePlacement.isNull() ? createOriginPlacement3D(model) : relativePlacement;
  return createIfcLocalPlacement(model, parent, relative);
}

VkDAIObjectId createLocalPlacementAt(VkDAI::Model* model, const VkDAIObjectId& parent,
                                     const VkGePoint3d* origin, const VkGeVector3d* axis,
                                     const VkGeVector3d* refDirection) {
  return createIfcLocalPlacement(model, parent, createPlacement3D(model, origin, axis, refDirection));
}

VkDAIObjectId cloneLocalPlacement(VkDAI::Model* model, const VkDAIObjectId& localPlacement) {
  return createIfcLocalPlacement(model, getPlacementRelTo(localPlacement),
                                 getRelativePlacement(localPlacement));
}

VkDAIObjectId createMappedItemIdentity(VkDAI::Model* model, const VkDAIObjectId& mappingSource) {
  return createIfcMappedItem(model, mappingSource, getIdentityTransformOperator(*model));
}

VkDAIObjectId createMappedItemAt(VkDAI::Model* model, const VkDAIObjectId& mappingSource,
                                 const VkGeVector3d& offset) {
  if (near(offset.x, 0.0, kStrictTolerance) && near(offset.y, 0.0, kStrictTolerance) &&
      near(offset.z, 0.0, kStrictTolerance)) {
    return createMappedItemIdentity(model, mappingSource);
  }
  const VkDAIObjectId origin = getOrCreatePoint3D(model, VkGePoint3d(offset.x, offset.y, offset.z));
  const VkDAIObjectId target = createIfcCartesianTransformationOperator3D(
      model, VkDAIObjectId(), VkDAIObjectId(), origin, 1.0, VkDAIObjectId());
  return createIfcMappedItem(model, mappingSource, target);
}

}  // namespace WQ_IFCEXPORT
