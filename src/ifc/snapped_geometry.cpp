#include "ifc/snapped_geometry.h"

#include <cmath>
#include <cstddef>
#include <span>

#include "hv/vk_hv_type_id.h"
#include "ifc/category_state.h"
#include "ifc/creators_geometry.h"
#include "ifc/creators_representation.h"
#include "ifc/placement_attributes.h"
#include "ifc/unit_registry.h"
#include "kernel/vk_error.h"
#include "run/export_state.h"

namespace WQ_IFCEXPORT {
namespace {

// Values within this of an integer are written as the integer, in a file
// whose length unit is the millimetre; other length units scale it so that a
// point never moves by more than a micrometre.
constexpr double kSnapTolerance = 0.001;
constexpr double kMillimetresPerFoot = 304.8;
// A unit direction within this of an axis (about 0.2 seconds of arc) is
// that axis. Taking each ratio on its own would turn a small rotation into
// none and change the angle of every direction near an axis.
constexpr double kDirectionSnapTolerance = 1e-6;
constexpr double kStrictTolerance = 1e-10;

bool near(double value, double target, double tolerance) {
  return std::fabs(value - target) <= tolerance;
}

VkArray<double> snappedCoordinates(const VkArray<double>& values) {
  const double tolerance = pointSnapTolerance();
  VkArray<double> result(values.size());
  for (const double v : values) result.append(snapToInteger(v, tolerance));
  return result;
}

// The index of the axis the whole direction lies along, within tolerance,
// and its sense; -1 when it lies along none (or is no 2D or 3D direction).
int axisAlong(std::span<const double> r, double tolerance, bool& positive) {
  const std::size_t n = r.size();
  if (n != 2 && n != 3) return -1;
  double length = 0.0;
  for (const double v : r) length += v * v;
  length = std::sqrt(length);
  if (!(length > 0.0)) return -1;
  for (std::size_t i = 0; i < n; ++i) {
    positive = r[i] > 0.0;
    double deviation = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
      const double target = j == i ? (positive ? 1.0 : -1.0) : 0.0;
      deviation += (r[j] / length - target) * (r[j] / length - target);
    }
    if (std::sqrt(deviation) <= tolerance) return static_cast<int>(i);
  }
  return -1;
}

// The shared axis direction for ratios along an axis; null when they are none.
VkDAIObjectId sharedAxisDirection(std::span<const double> r) {
  bool positive = true;
  const int axis = axisAlong(r, kDirectionSnapTolerance, positive);
  if (axis < 0) return VkDAIObjectId();
  const VkArray<VkDAIObjectId> axes =
      r.size() == 3 ? getAxisDirections3D(positive) : getAxisDirections2D(positive);
  return axes[static_cast<unsigned>(axis)];
}

// The given vectors themselves, not their directions, are compared: a
// strict placement writes an axis that is not of unit length.
bool isDefaultFrame(const VkGeVector3d& axis, const VkGeVector3d& ref, double tolerance) {
  return (axis - VkGeVector3d::kZAxis).length() <= tolerance &&
         (ref - VkGeVector3d::kXAxis).length() <= tolerance;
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
  return snapToInteger(value, pointSnapTolerance());
}

// Values are taken as millimetres before the unit set-up has registered a
// length unit.
double pointSnapTolerance() {
  const UnitEntry* length = getUnitRegistry().find(VkHvSpecTypeId::kLength);
  return length ? kSnapTolerance * length->scale / kMillimetresPerFoot : kSnapTolerance;
}

double snapToInteger(double value, double tolerance) {
  const double up = std::ceil(value);
  if (near(value, up, tolerance)) return up;
  const double down = std::floor(value);
  return near(value, down, tolerance) ? down : value;
}

VkDAIObjectId getOrCreateCartesianPoint(VkDAI::Model* model, const VkArray<double>& coordinates) {
  const VkArray<double> c = snappedCoordinates(coordinates);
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
  // As getOrCreateCartesianPoint, without the arrays of the unsnapped values.
  const double tolerance = pointSnapTolerance();
  const double x = snapToInteger(point.x, tolerance), y = snapToInteger(point.y, tolerance);
  if (x == 0.0 && y == 0.0) return getGlobalOrigin2D();
  return createIfcCartesianPoint(model, x, y);
}

VkDAIObjectId getOrCreatePoint3D(VkDAI::Model* model, const VkGePoint3d& point) {
  return SnappedPointWriter(model).point3D(point);
}

SnappedPointWriter::SnappedPointWriter(VkDAI::Model* model)
    : m_model(model), m_tolerance(pointSnapTolerance()) {}

VkDAIObjectId SnappedPointWriter::point3D(const VkGePoint3d& point) {
  // As getOrCreateCartesianPoint, without the arrays of the unsnapped values.
  const double x = snapToInteger(point.x, m_tolerance), y = snapToInteger(point.y, m_tolerance),
               z = snapToInteger(point.z, m_tolerance);
  if (x == 0.0 && y == 0.0 && z == 0.0) return getGlobalOrigin();
  return createIfcCartesianPoint(m_model, x, y, z);
}

VkDAIObjectId getOrCreateDirection(VkDAI::Model* model, const VkArray<double>& ratios) {
  const VkDAIObjectId shared = sharedAxisDirection(ratios.asVector());
  return shared.isNull() ? createIfcDirection(model, ratios) : shared;
}

VkDAIObjectId getOrCreateDirection3D(VkDAI::Model* model, const VkGeVector3d& direction) {
  const double ratios[3] = {direction.x, direction.y, direction.z};
  const VkDAIObjectId shared = sharedAxisDirection(ratios);
  return shared.isNull() ? createIfcDirection(model, direction.x, direction.y, direction.z) : shared;
}

VkDAIObjectId createVector(VkDAI::Model* model, const VkGeVector3d& direction, double magnitude) {
  return createIfcVector(model, getOrCreateDirection3D(model, direction), magnitude);
}

VkDAIObjectId createPlacement3D(VkDAI::Model* model, const VkGePoint3d* origin, const VkGeVector3d* axis,
                                const VkGeVector3d* refDirection) {
  // Within the snapping tolerance the directions would be written as the defaults.
  return axisPlacement(model, origin, axis, refDirection, kDirectionSnapTolerance);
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
