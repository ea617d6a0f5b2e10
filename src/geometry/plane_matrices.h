#pragma once
// Coordinate systems of planes and planar faces, and points carried into a
// plane's 2D coordinates.

#include "ge/vk_ge_matrix3d.h"
#include "ge/vk_ge_point2d.h"
#include "hv/vk_hv_spatial.h"
#include "hv/vk_hv_surface.h"

class VkHvFace;

namespace WQ_IFCEXPORT {

// The frame of the plane (origin, X, Y, normal); the identity for null.
VkGeMatrix3d getPlaneMatrix(const VkSmartPtr<VkHvPlane>& plane);
VkGeMatrix3d getPlaneMatrix(const VkGePlanarEnt& plane);
// The frame of the plane VkHvCurveLoop::getPlane would make of the loop's
// plane frame, bit for bit, without making a plane object to be read once.
VkGeMatrix3d getLoopPlaneMatrix(const VkHvCurveLoop::PlaneFrame& frame);
// The frame of a planar face's plane; the identity for null or a face that
// is not planar. A planar face whose surface is no plane object throws
// VkError_NotThatKindOfClass.
VkGeMatrix3d getPlanarFaceMatrix(const VkHvFace* face);

// The point carried along direction into the XY plane of matrix, as
// coordinates on the matrix's X and Y axes (taken as given, not
// normalised). A direction within 1e-10 of the plane gives the point's own
// x and y, unprojected.
VkGePoint2d projectPointToPlane2D(const VkGeMatrix3d& matrix, const VkGeVector3d& direction,
                                  const VkGePoint3d& point);

}  // namespace WQ_IFCEXPORT
