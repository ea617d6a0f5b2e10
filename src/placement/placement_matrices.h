#pragma once
// Placements as 4x4 matrices, so that an element can be put under another
// parent without moving in space. Matrices built from IFC instances are in
// export length units; the model-unit forms divide their origin by the
// run's length scale (axes have no unit).

#include "dai/vk_dai_object_id.h"
#include "ge/vk_ge_matrix3d.h"

namespace WQ_IFCEXPORT {

// The world coordinate system seen through the current transform stack:
// maps a point of the model, already in export length units, into the
// coordinates of the placement being written.
VkGeMatrix3d getTransformedWorldCoordinateSystem();

// The absolute matrix of a placement as the IFC library resolves it; the
// identity for a null or invalid id.
VkGeMatrix3d getComputedPlacementMatrix(const VkDAIObjectId& placement);
// The same with its origin in internal length units.
VkGeMatrix3d getPlacementMatrixInModelUnits(const VkDAIObjectId& placement);
// The placement in the coordinates of the reference placement; the identity
// unless both ids are valid.
VkGeMatrix3d getPlacementMatrixRelativeTo(const VkDAIObjectId& placement, const VkDAIObjectId& reference);
// The matrix of the local placement's own IfcAxis2Placement3D; the identity
// for anything else. A zero axis, or a reference direction along the axis,
// takes the default directions.
VkGeMatrix3d getPlacementInstanceMatrix(const VkDAIObjectId& placement);
// The local placement composed with its parents up to, not including, the
// placement of the run's site (to the root without one).
VkGeMatrix3d getAbsolutePlacementMatrix(const VkDAIObjectId& placement);
// A copy with the origin in internal length units.
VkGeMatrix3d toModelUnitsMatrix(const VkGeMatrix3d& matrix);

// The matrix of a coordinate system given by its origin and its Z and X
// directions (X made square to Z, Y = Z x X); zero or parallel directions
// take the defaults (0, 0, 1) and (1, 0, 0), or an X square to Z.
VkGeMatrix3d coordinateSystemMatrix(const VkGePoint3d& origin, VkGeVector3d zAxis, VkGeVector3d xAxis);

}  // namespace WQ_IFCEXPORT
