#pragma once
// The geometric pieces a wall is exported from: its location, axis and
// trimmed curves, the vertical span of its extents, its solids and meshes,
// the test whether its solid is a vertical prism, and the layer extrusion
// (a rectangle as wide as the wall's layers around its trimmed curve, as
// high as its extents) that becomes the body of a standard-case wall.
//
// The layer extrusion does not use the wall's own solid: the prism test
// decides whether the rectangle stands for it closely enough.

#include "dai/vk_dai_model.h"
#include "ge/vk_ge_curve3d.h"
#include "ge/vk_ge_extents3d.h"
#include "ge/vk_ge_interval.h"
#include "ge/vk_ge_matrix3d.h"
#include "geometry/element_geometry.h"
#include "geometry/extrusion_profile_data.h"
#include "geometry/placed_geometry_node.h"
#include "hv/vk_hv_host_obj.h"
#include "kernel/vk_shared_ptr.h"

namespace WQ_IFCEXPORT {

using CurvePtr = VkSharedPtr<VkGeCurve3d>;

// The wall's driving curve; null for no wall or a wall without one.
CurvePtr getWallLocationCurve(const VkHvVWall* wall);
// The wall's centre line: a copy of the driving curve moved square to
// itself by the key reference offset (offsetToTheRight); null for no wall.
CurvePtr getWallAxisCurve(const VkHvVWall* wall);
// A copy of the curve moved square to itself, seen from above, by the offset
// to its right: an arc becomes the concentric arc (null when its radius
// would vanish), any other curve moves with the right of its start.
CurvePtr offsetToTheRight(const VkGeCurve3d& curve, double offset);
// The wall's centre line trimmed at its joins when it has one, else the
// curve given.
CurvePtr getWallTrimmedCurve(const VkHvVWall* wall, const CurvePtr& curve);

// The Z span of the extents, bounded at both ends when min z and max z
// differ; otherwise unbounded with both values 0. Tolerance 1e-12.
VkGeInterval zSpanOfExtents(const VkGeExtents3d& extents);

// Fills both lists with the solids and meshes of the geometry (identity
// transform) when both are empty; lists with entries stay as they are.
void collectWallSolidsAndMeshes(const ElementGeometry& geometry, VkArray<PlacedSolid>& solids,
                                VkArray<PlacedMesh>& meshes);

// True when every face of the solid is planar and either horizontal or
// vertical, and the vertical faces pair up by area (within 1e-5), so that
// the layer extrusion may stand for the solid. A face whose surface is no
// plane throws VkError_NotThatKindOfClass.
bool isWallPrismatic(const VkSmartPtr<VkHvGeometry>& solid, const VkHvElement& element);

// The rectangle of the width centred on a line segment, counter-clockwise
// seen from +Z; a loop without curves for any other curve.
VkSmartPtr<VkHvCurveLoop> makeWallFootprintLoop(const VkGeCurve3d& curve, double width);
// The footprint loop of the curve, or nothing when include is false.
CurveLoopArray getWallFootprintLoops(const VkHvVWall& wall, bool include, const CurvePtr& curve,
                                     double width);

// The "Body"/"SweptSolid" representation of the footprint extruded upwards
// by height (export units) in the frame, its profile named after the wall's
// type; null when it cannot be built.
// length is the trimmed curve's length and area the layers' width times
// that length, both in export units (0 when not measured).
VkDAIObjectId buildWallLayerExtrusion(VkDAI::Model* model, const VkHvVWall& wall,
                                      const VkHvObjectId& category, const CurvePtr& trimmedCurve,
                                      const VkGeMatrix3d& frame, double height, double& area, double& length);

// Walls are extruded along Z.
VkGeVector3d getWallExtrusionDirection(const VkHvVWall& wall);

}  // namespace WQ_IFCEXPORT
