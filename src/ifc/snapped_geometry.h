#pragma once
// Points, directions, placements, vectors and mapped items as nearly every
// element needs them. Coordinates come already in export units and relative
// to the current placement (see transform_stack.h). Two rules shape what is
// written:
//   - every coordinate and direction ratio within 0.001 of an integer is
//     snapped to that integer;
//   - a point at the origin and a direction along an axis are not written
//     again: the run's shared origin points and axis directions are returned.
// Every other point or direction is a new instance. An axis placement leaves
// out Axis and RefDirection only when the directions it would write are the
// default ones; the placements inside geometry use a tolerance of 1e-10.

#include "dai/vk_dai_model.h"
#include "ge/vk_ge_point2d.h"
#include "ge/vk_ge_point3d.h"
#include "ge/vk_ge_vector3d.h"
#include "kernel/vk_array.h"

namespace WQ_IFCEXPORT {

// The value, or the integer within 0.001 of it (the ceiling is tried first,
// so values just below 0 become -0).
double snapToInteger(double value);

// The shared origin for (0, 0) and (0, 0, 0), else a new IfcCartesianPoint.
// An empty list, or one value that snaps to 0, throws VkError_InvalidIndex.
VkDAIObjectId getOrCreateCartesianPoint(VkDAI::Model* model, const VkArray<double>& coordinates);
VkDAIObjectId getOrCreatePoint2D(VkDAI::Model* model, const VkGePoint2d& point);
VkDAIObjectId getOrCreatePoint3D(VkDAI::Model* model, const VkGePoint3d& point);
// The shared direction for +-X, +-Y (and +-Z in 3D), else a new
// IfcDirection of the snapped ratios (not normalised).
VkDAIObjectId getOrCreateDirection(VkDAI::Model* model, const VkArray<double>& ratios);
VkDAIObjectId getOrCreateDirection3D(VkDAI::Model* model, const VkGeVector3d& direction);
VkDAIObjectId createVector(VkDAI::Model* model, const VkGeVector3d& direction, double magnitude);

// An IfcAxis2Placement3D at the origin given (the global origin when null).
// Directions only when both are given and differ from the defaults (0, 0, 1)
// and (1, 0, 0); createPlacement3D compares the directions it would write,
// createPlacement3DStrict the given ones within 1e-10.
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
