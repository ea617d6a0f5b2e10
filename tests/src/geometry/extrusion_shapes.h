#pragma once
// Profiles and solids for the extrusion and sweep tests: polygon and circle
// loops (as the solid makers take them and as curve loops), and solid nodes
// swept, turned or built from planar faces.

#include <initializer_list>

#include "br/vk_br_make.h"
#include "geometry/extrusion_profile_data.h"
#include "hv/vk_hv_gbrep.h"

namespace WQ_IFCEXPORT::testing {

// The closed chain of segments through the points.
VkBrProfileLoop polygonLoop(std::initializer_list<VkGePoint3d> points);
// The axis-aligned rectangle [x0, x1] x [y0, y1] at height z, counter-clockwise about +Z.
VkBrProfileLoop rectangleLoop(double x0, double y0, double x1, double y1, double z = 0.0);
// A circle about +Z at height z as two half arcs.
VkBrProfileLoop circleLoop(const VkGePoint3d& centre, double radius);

VkSmartPtr<VkHvCurveLoop> curveLoop(const VkBrProfileLoop& curves);

VkHvGeometryPtr extrudedSolid(const VkArray<VkBrProfileLoop>& loops, const VkGeVector3d& direction,
                              double depth);
VkHvGeometryPtr revolvedSolid(const VkArray<VkBrProfileLoop>& loops, const VkGePoint3d& axisPoint,
                              const VkGeVector3d& axis, double angle);
// The rectangle x in [5, 7], z in [0, 1] of the XZ plane turned a quarter about Z.
VkHvGeometryPtr quarterRingSolid();
// The unit square at the origin extruded up by height.
VkHvGeometryPtr squareColumnSolid(double height);
// A solid of planar faces: each face a list of loops of point indices.
VkHvGeometryPtr facetedSolid(const VkArray<VkGePoint3d>& points,
                             const VkArray<VkArray<VkArray<std::int32_t>>>& faces);
// The unit cube with its corner (1, 1, 1) as two vertices 0.0003 apart,
// within the merge tolerance: the right side uses the one at (1, 1, 1.0003),
// the top and the back the other.
VkHvGeometryPtr splitCornerCubeSolid();
// Boxes [origin, origin + size] as faces of one solid: box after box its
// bottom, top and four sides, or (capsFirst) every box's bottom, then every
// box's top, then the sides.
VkHvGeometryPtr boxesSolid(std::initializer_list<std::pair<VkGePoint3d, VkGeVector3d>> boxes,
                           bool capsFirst = false);

}  // namespace WQ_IFCEXPORT::testing
