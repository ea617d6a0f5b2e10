/*
 * Builds spline curves for chains and sources for solids of revolution from file values. Both
 * readers check counts and simple ranges themselves, then let the geometry code judge the rest and
 * turn its VkError into a failure at a path in the file. The spline takes the chain's current
 * point as its first control point; the revolution takes its axis in plane coordinates and carries
 * it into 3D.
 */
#include "hv/vk_hv_model_curved_geometry.h"

#include <string>

#include "ge/vk_ge_nurb_curve3d.h"
#include "hv/vk_hv_model_geometry.h"
#include "kernel/vk_error.h"
#include "kernel/vk_rx_object_impl.h"

namespace {

// Knots of a clamped spline: the ends repeated degree + 1 times, the inner
// knots evenly spaced.
VkArray<double> clampedUniformKnots(int degree, int controlPoints) {
  // Needs more control points than the degree. Degree 3 with 5 points has 2 spans and gives 0 0 0
  // 0 0.5 1 1 1 1, which is 5 + 3 + 1 = 9 knots. With a single span no inner knots are added.
  VkArray<double> knots;
  const int spans = controlPoints - degree;
  for (int i = 0; i <= degree; ++i) knots.append(0.0);
  for (int i = 1; i < spans; ++i) knots.append(static_cast<double>(i) / spans);
  for (int i = 0; i <= degree; ++i) knots.append(1.0);
  return knots;
}

VkArray<double> readNumbers(const VkHvJsonCursor& list) {
  VkArray<double> numbers;
  for (std::size_t i = 0; i < list.size(); ++i) numbers.append(list.at(i).number());
  return numbers;
}

}  // namespace

VkSharedPtr<VkGeCurve3d> vkhvReadSpline(const VkHvJsonCursor& item, const VkGePoint3d& from,
                                        const std::function<VkGePoint3d(const VkHvJsonCursor&)>& toPoint) {
  const VkHvJsonCursor spline = item["spline"];
  const VkHvJsonCursor points = spline["points"];
  // The point before the spline is control point 0, so it counts in every check below.
  VkArray<VkGePoint3d> control{from};
  for (std::size_t i = 0; i < points.size(); ++i) control.append(toPoint(points.at(i)));
  const int count = static_cast<int>(control.size());
  if (count < 2) points.fail("a spline needs at least one point after the one before it");
  // The degree must stay below the number of control points. The default is 3 but shrinks for
  // short splines: 3 control points give degree 2.
  const int degree = spline.has("degree") ? spline["degree"].integer(1, count - 1) : std::min(3, count - 1);
  VkArray<double> weights;
  if (const auto w = spline.optional("weights")) {
    weights = readNumbers(*w);
    // Two listed points need three weights, the first one being for the point before.
    if (static_cast<int>(weights.size()) != count)
      w->fail("one weight per control point (" + std::to_string(count) + ", the point before included)");
    // Written as "not above 0" so that a NaN is refused too.
    for (std::size_t i = 0; i < weights.size(); ++i)
      if (!(weights[i] > 0.0)) w->at(i).fail("a weight must be above 0");
  }
  const auto k = spline.optional("knots");
  const VkArray<double> knots = k ? readNumbers(*k) : clampedUniformKnots(degree, count);
  VkSharedPtr<VkGeCurve3d> curve;
  // The constructor has the last word on the knots and the other data. Its error is put on "knots"
  // when the file gives them, else on the whole spline.
  try {
    curve = VkSharedPtr<VkGeCurve3d>(new VkGeNurbCurve3d(degree, knots, control, weights));
  } catch (const VkError& e) {
    (k ? *k : spline).fail(e.description().toUtf8());
  }
  // The chain goes on from where the spline ends: it must pass through its
  // first and last control points (clamped knots do that).
  VkGePoint3d start, end;
  curve->hasStartPoint(start);
  curve->hasEndPoint(end);
  if (!start.isEqualTo(control.first()) || !end.isEqualTo(control.last()))
    (k ? *k : spline).fail("the spline does not run from the point before it to its last point");
  // A closed spline is refused even when its knots are clamped.
  if (start.isEqualTo(end)) points.fail("a spline ends where it starts");
  return curve;
}

VkHvGeometrySourcePtr vkhvReadRevolution(const VkHvModelReadContext& context, const VkHvJsonCursor& item) {
  const VkGeMatrix3d plane = context.frame(item);
  const VkHvJsonCursor loopsCursor = item["loops"];
  bool hasCurves = false;
  VkArray<VkBrProfileLoop> loops = vkhvReadProfileLoops(context, loopsCursor, plane, hasCurves);
  const VkGePoint2d uv = context.point2(item["axisPoint"]);
  // The axis point is given in the plane, so it gets z = 0 before the plane's matrix moves it into
  // 3D.
  VkGePoint3d axisPoint(uv.x, uv.y, 0.0);
  axisPoint.transformBy(plane);
  const VkHvJsonCursor directionCursor = item["axisDirection"];
  if (directionCursor.size() != 2) directionCursor.fail("expected [du, dv]");
  VkGeVector3d axis(directionCursor.at(0).number(), directionCursor.at(1).number(), 0.0);
  // Tested before the transform; the length is otherwise kept, so [0, 2] is not scaled to 1.
  if (axis.isZeroLength()) directionCursor.fail("a direction of zero length");
  axis.transformBy(plane);
  const VkHvJsonCursor angleCursor = item["angle"];
  const double angle = context.angle(angleCursor);
  // The solid is built once here, so that a profile that reaches the axis
  // or an angle out of range is refused with the file's path.
  try {
    // The result is dropped; what counts is whether the call throws.
    vkBrMakeRevolution(loops, axisPoint, axis, angle);
  } catch (const VkError& e) {
    item.fail(e.description().toUtf8());
  }
  // The loops are moved away here, so this must come after the trial build that reads them.
  return VkRxObjectImpl<VkHvRevolutionSource, VkHvGeometrySource>::createObject(std::move(loops), axisPoint,
                                                                                axis, angle);
}
