/*
 * Builds loops by chaining curves end to start and hands them to the B-rep makers, wrapping each
 * resulting body in a new geometry node. The same loops serve as input for solids and, through
 * curveLoop, as curve loop objects. The ready-made solids only supply numbers to the general
 * extruding, revolving and faceting functions. No state is kept between calls.
 */
#include "src/geometry/extrusion_shapes.h"

#include "ge/vk_ge_circ_arc3d.h"
#include "ge/vk_ge_linear_ent3d.h"
#include "kernel/vk_rx_object_impl.h"

namespace WQ_IFCEXPORT::testing {

VkBrProfileLoop polygonLoop(std::initializer_list<VkGePoint3d> points) {
  const VkArray<VkGePoint3d> corners(points);
  VkBrProfileLoop loop;
  for (std::uint32_t i = 0; i < corners.size(); ++i) {
    // The modulo closes the chain: with 4 corners the last segment runs from corner 3 back to
    // corner 0.
    loop.append(VkSharedPtr<VkGeCurve3d>(new VkGeLineSeg3d(corners[i], corners[(i + 1) % corners.size()])));
  }
  return loop;
}

VkBrProfileLoop rectangleLoop(double x0, double y0, double x1, double y1, double z) {
  // The counter-clockwise order holds while x0 < x1 and y0 < y1; swapping one of the pairs turns
  // the loop clockwise.
  return polygonLoop({{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}});
}

VkBrProfileLoop circleLoop(const VkGePoint3d& centre, double radius) {
  const double pi = 3.141592653589793;
  VkBrProfileLoop loop;
  for (int half = 0; half < 2; ++half) {
    // Angles count from the X axis, so the arcs cover 0 to pi and pi to 2 pi, and each has
    // distinct end points.
    loop.append(VkSharedPtr<VkGeCurve3d>(new VkGeCircArc3d(centre, VkGeVector3d::kZAxis, VkGeVector3d::kXAxis,
                                                           radius, half * pi, (half + 1) * pi)));
  }
  return loop;
}

VkSmartPtr<VkHvCurveLoop> curveLoop(const VkBrProfileLoop& curves) {
  VkSmartPtr<VkHvCurveLoop> loop;
  VkHvCurveLoop::makeCurveLoop(curves, loop);
  return loop;
}

VkHvGeometryPtr extrudedSolid(const VkArray<VkBrProfileLoop>& loops, const VkGeVector3d& direction,
                              double depth) {
  return VkRxObjectImpl<VkHvGeometry>::createObject(vkBrMakeExtrusion(loops, direction, depth));
}

VkHvGeometryPtr revolvedSolid(const VkArray<VkBrProfileLoop>& loops, const VkGePoint3d& axisPoint,
                              const VkGeVector3d& axis, double angle) {
  return VkRxObjectImpl<VkHvGeometry>::createObject(vkBrMakeRevolution(loops, axisPoint, axis, angle));
}

VkHvGeometryPtr quarterRingSolid() {
  // The profile keeps 5 away from the axis, so the turn leaves an inner radius of 5 and an outer
  // one of 7.
  return revolvedSolid({polygonLoop({{5, 0, 0}, {7, 0, 0}, {7, 0, 1}, {5, 0, 1}})}, VkGePoint3d::kOrigin,
                       VkGeVector3d::kZAxis, 3.141592653589793 / 2);
}

VkHvGeometryPtr squareColumnSolid(double height) {
  return extrudedSolid({rectangleLoop(0, 0, 1, 1)}, VkGeVector3d::kZAxis, height);
}

VkHvGeometryPtr facetedSolid(const VkArray<VkGePoint3d>& points,
                             const VkArray<VkArray<VkArray<std::int32_t>>>& faces) {
  return VkRxObjectImpl<VkHvGeometry>::createObject(vkBrMakeFromPlanarFaces(points, faces));
}

VkHvGeometryPtr splitCornerCubeSolid() {
  // Points 6 and 8 are the split corner. The right side's edges 2-8 and 8-5 match the back's 6-2
  // and the top's 5-6 only once the two are merged. Since point 8 is moved along Z alone, the
  // right side stays in the plane x = 1.
  return facetedSolid(
      {{0, 0, 0},
       {1, 0, 0},
       {1, 1, 0},
       {0, 1, 0},
       {0, 0, 1},
       {1, 0, 1},
       {1, 1, 1},
       {0, 1, 1},
       {1, 1, 1.0003}},
      {{{0, 3, 2, 1}}, {{4, 5, 6, 7}}, {{0, 1, 5, 4}}, {{1, 2, 8, 5}}, {{2, 3, 7, 6}}, {{3, 0, 4, 7}}});
}

VkHvGeometryPtr boxesSolid(std::initializer_list<std::pair<VkGePoint3d, VkGeVector3d>> boxes,
                           bool capsFirst) {
  // The corners of a box by bit (x 1, y 2, z 4); faces counter-clockwise
  // seen from outside: bottom, top, then the sides.
  const std::int32_t quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                    {1, 3, 7, 5}, {3, 2, 6, 7}, {2, 0, 4, 6}};
  VkArray<VkGePoint3d> points;
  // Indexed by kind of face first, then by box: byBox[1][0] is the top of the first box. Both face
  // orders are read from this one table.
  VkArray<VkArray<VkArray<std::int32_t>>> byBox[6];
  for (const auto& [origin, size] : boxes) {
    // Each box adds 8 points of its own, even where boxes touch, so the second box starts at 8 and
    // its bottom is 8, 10, 11, 9.
    const std::int32_t b = points.size();
    for (int corner = 0; corner < 8; ++corner) {
      // Corner 5 has bits 1 and 4 set and lands at the origin plus (size.x, 0, size.z).
      points.append(origin + VkGeVector3d(corner & 1 ? size.x : 0.0, corner & 2 ? size.y : 0.0,
                                          corner & 4 ? size.z : 0.0));
    }
    for (int q = 0; q < 6; ++q) {
      byBox[q].append({{b + quads[q][0], b + quads[q][1], b + quads[q][2], b + quads[q][3]}});
    }
  }
  VkArray<VkArray<VkArray<std::int32_t>>> faces;
  const std::uint32_t count = byBox[0].size();
  if (capsFirst) {
    // Appends all faces of one kind at once: two boxes give bottoms at 0 and 1, tops at 2 and 3,
    // and sides from 4 on.
    for (const auto& kind : byBox) faces.append(kind);
  } else {
    for (std::uint32_t box = 0; box < count; ++box) {
      // Takes one face of each kind per box, so the second box fills faces 6 to 11.
      for (const auto& kind : byBox) faces.append(kind[box]);
    }
  }
  return facetedSolid(points, faces);
}

}  // namespace WQ_IFCEXPORT::testing
