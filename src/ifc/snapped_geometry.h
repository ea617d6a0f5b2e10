#pragma once
// Points, directions, placements, vectors and mapped items as nearly every
// element needs them. Coordinates come already in export units and relative
// to the current placement (see transform_stack.h). Two rules shape what is
// written:
//   - every coordinate within 0.001 mm of an integer number of export units
//     is snapped to that integer (0.001 in a millimetre file, 1e-6 in a
//     metre file; 0.001 before the run has a length unit);
//   - a point at the origin and a direction along an axis are not written
//     again: the run's shared origin points and axis directions are returned.
//     A direction is along an axis when the whole unit vector lies within
//     1e-6 of it; its ratios are otherwise written as given, so that neither
//     a small rotation nor the angle of a direction near an axis is lost.
// Every other point or direction is a new instance. An axis placement leaves
// out Axis and RefDirection only when both directions lie along the default
// axes within 1e-6; the placements inside geometry use a tolerance of 1e-10.

#include "dai/vk_dai_model.h"
#include "ge/vk_ge_point2d.h"
#include "ge/vk_ge_point3d.h"
#include "ge/vk_ge_vector3d.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// The coordinate, or the integer within the snapping distance of it (the
// ceiling is tried first, so values just below 0 become -0).
double snapToInteger(double value);
// The snapping distance of the run's length unit, and the coordinate
// snapped within a distance: for callers that snap many coordinates, which
// would otherwise look the unit up for each.
double pointSnapTolerance();
double snapToInteger(double value, double tolerance);

// The shared origin for (0, 0) and (0, 0, 0), else a new IfcCartesianPoint.
// An empty list, or one value that snaps to 0, throws VkError_InvalidIndex.
VkDAIObjectId getOrCreateCartesianPoint(VkDAI::Model* model, const VkArray<double>& coordinates);
VkDAIObjectId getOrCreatePoint2D(VkDAI::Model* model, const VkGePoint2d& point);
VkDAIObjectId getOrCreatePoint3D(VkDAI::Model* model, const VkGePoint3d& point);

// Writes points as getOrCreatePoint3D does, for a caller that writes many
// (the vertices of a solid): the snapping distance is looked up once, and
// no list is made for a point's coordinates.
class SnappedPointWriter {
 public:
  explicit SnappedPointWriter(VkDAI::Model* model);
  VkDAIObjectId point3D(const VkGePoint3d& point);

 private:
  VkDAI::Model* m_model;
  double m_tolerance;
};
// The shared direction for +-X, +-Y (and +-Z in 3D), else a new
// IfcDirection of the ratios as given (not normalised).
VkDAIObjectId getOrCreateDirection(VkDAI::Model* model, const VkArray<double>& ratios);
VkDAIObjectId getOrCreateDirection3D(VkDAI::Model* model, const VkGeVector3d& direction);
VkDAIObjectId createVector(VkDAI::Model* model, const VkGeVector3d& direction, double magnitude);

// An IfcAxis2Placement3D at the origin given (the global origin when null).
// Directions only when both are given and differ from the defaults (0, 0, 1)
// and (1, 0, 0); createPlacement3D compares them within 1e-6 (the tolerance
// that would write them as the shared axes), createPlacement3DStrict within
// 1e-10.
VkDAIObjectId createPlacement3D(VkDAI::Model* model, const VkGePoint3d* origin, const VkGeVector3d* axis,
                                const VkGeVector3d* refDirection);
VkDAIObjectId createPlacement3DStrict(VkDAI::Model* model, const VkGePoint3d* origin,
                                      const VkGeVector3d* axis, const VkGeVector3d* refDirection);
VkDAIObjectId createPlacement3DAt(VkDAI::Model* model, const VkGePoint3d* origin);
VkDAIObjectId createOriginPlacement3D(VkDAI::Model* model);
// parent may be null; a null relativePlacement gets a new origin placement.
VkDAIObjectId createLocalPlacement(VkDAI::Model* model, const VkDAIObjectId& parent,
                                   const VkDAIObjectId& relativePlacement);
VkDAIObjectId createLocalPlacementAt(VkDAI::Model* model, const VkDAIObjectId& parent,
                                     const VkGePoint3d* origin, const VkGeVector3d* axis,
                                     const VkGeVector3d* refDirection);
// A new local placement sharing the given one's PlacementRelTo and RelativePlacement.
VkDAIObjectId cloneLocalPlacement(VkDAI::Model* model, const VkDAIObjectId& localPlacement);

// A mapped item placed by the run's shared identity operator.
VkDAIObjectId createMappedItemIdentity(VkDAI::Model* model, const VkDAIObjectId& mappingSource);
// A mapped item moved by the offset (the identity for an offset within 1e-10 of zero).
VkDAIObjectId createMappedItemAt(VkDAI::Model* model, const VkDAIObjectId& mappingSource,
                                 const VkGeVector3d& offset);

}  // namespace WQ_IFCEXPORT
