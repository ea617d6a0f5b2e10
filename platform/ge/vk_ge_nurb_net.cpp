/*
 * Turns surfaces swept by a spline into control nets and evaluates such nets. Both builders fetch
 * the spline through splineOf, refuse an empty range, and then write the degrees, knots, points
 * and weights, taking one direction from the spline and making the other from arcs or a straight
 * line. evalPoint multiplies the basis values of the two directions with the weights. It relies on
 * points and weights having the same shape and on each knot vector holding the number of points
 * plus degree plus 1 values, which the builders provide.
 */
#include "ge/vk_ge_nurb_net.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ge/vk_ge_nurb_curve3d.h"
#include "kernel/vk_error.h"

namespace {

const VkGeNurbCurve3d& splineOf(const VkGeCurve3d& curve) {
  // The type must be checked before the static_cast, which does no check of its own.
  if (curve.type() != VkGe::kNurbCurve3d)
    throw VkError(eNotApplicable, L"only a surface swept by a spline has a control net");
  return static_cast<const VkGeNurbCurve3d&>(curve);
}

double weightOf(const VkGeNurbCurve3d& spline, unsigned i) {
  return spline.isRational() ? spline.weights()[i] : 1.0;
}

// The values of the B-spline basis functions of the degree at t (Cox and de
// Boor), one per control point.
std::vector<double> basis(const std::vector<double>& knots, int degree, double t) {
  const std::size_t count = knots.size() - degree - 1;
  const double last = knots[count];
  // Outside values are moved to the nearest end, so the net is not extended beyond its knot range.
  t = std::clamp(t, knots[degree], last);
  // Starts with one degree 0 function per knot span, more than there are control points; each
  // degree raised uses up one, and the surplus is cut off at the end.
  std::vector<double> n(knots.size() - 1, 0.0);
  for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
    // The top of the range belongs to the last non-empty span.
    const bool inSpan =
        knots[i] <= t && (t < knots[i + 1] || (t == last && knots[i + 1] == last && knots[i] < last));
    n[i] = inSpan ? 1.0 : 0.0;
  }
  for (int p = 1; p <= degree; ++p) {
    for (std::size_t i = 0; i + p + 1 < knots.size(); ++i) {
      // The update can be done in place because i ascends: n[i + 1] still has its value of the
      // lower degree when n[i] is overwritten. Zero knot differences drop their term. For knots 0
      // 0 1 1, degree 1 and t = 1 the result is 0, 1.
      const double a = knots[i + p] - knots[i], b = knots[i + p + 1] - knots[i + 1];
      n[i] = (a > 0.0 ? (t - knots[i]) / a * n[i] : 0.0) +
             (b > 0.0 ? (knots[i + p + 1] - t) / b * n[i + 1] : 0.0);
    }
  }
  n.resize(count);
  return n;
}

}  // namespace

bool VkGeNurbNet::isRational() const {
  // Looks at the values, not at whether weights are stored, since each net stores them; weights
  // that are all exactly 1 count as not rational.
  for (const auto& row : weights)
    for (const double w : row)
      if (w != 1.0) return true;
  return false;
}

VkGePoint3d VkGeNurbNet::evalPoint(double u, double v) const {
  const std::vector<double> nu = basis(uKnots, uDegree, u), nv = basis(vKnots, vDegree, v);
  double x = 0.0, y = 0.0, z = 0.0, w = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    for (std::size_t j = 0; j < points[i].size(); ++j) {
      const double f = nu[i] * nv[j] * weights[i][j];
      x += f * points[i][j].x;
      y += f * points[i][j].y;
      z += f * points[i][j].z;
      w += f;
    }
  }
  return {x / w, y / w, z / w};
}

VkGeNurbNet vkGeNurbNetOfRevolution(const VkGeRevolvedSurface& surface, double fromAngle, double toAngle) {
  const VkGeNurbCurve3d& meridian = splineOf(surface.meridianCurve());
  const double sweep = toAngle - fromAngle;
  if (!(sweep > 0.0)) throw VkError(eNotApplicable, L"a turn of no angle has no control net");
  // Rounds up to arcs of at most a quarter turn: 200 degrees needs 3. The small subtraction keeps
  // rounding noise in an exact quarter turn from adding an arc. It also keeps middleWeight near
  // 0.707 or above, so dividing by it below is harmless.
  const int arcs = std::max(1, static_cast<int>(std::ceil(sweep / (std::numbers::pi / 2.0) - 1e-9)));
  const double step = sweep / arcs, middleWeight = std::cos(step / 2.0);
  VkGeNurbNet net;
  net.uDegree = 2;
  net.vDegree = meridian.degree();
  net.uKnots = {fromAngle, fromAngle, fromAngle};
  // Each inner knot is doubled, which for degree 2 makes the net pass through the row where two
  // arcs meet. That gives 2 * arcs + 4 knots for 2 * arcs + 1 rows. Between the arc ends and
  // middles, u is only close to the true angle.
  for (int k = 1; k < arcs; ++k) net.uKnots.insert(net.uKnots.end(), 2, fromAngle + k * step);
  net.uKnots.insert(net.uKnots.end(), 3, toAngle);
  net.vKnots.assign(meridian.knots().begin(), meridian.knots().end());
  const VkGeVector3d ref = surface.refAxis(), side = surface.axis().cross(ref);
  const auto radial = [&](double angle) { return ref * std::cos(angle) + side * std::sin(angle); };
  net.points.assign(2 * arcs + 1, {});
  net.weights.assign(2 * arcs + 1, {});
  for (unsigned j = 0; j < meridian.controlPoints().size(); ++j) {
    const VkGePoint3d& m = meridian.controlPoints()[j];  // (distance, height)
    const VkGePoint3d foot = surface.origin() + surface.axis() * m.y;
    const double w = weightOf(meridian, j);
    for (int k = 0; k <= 2 * arcs; ++k) {
      // Even rows lie on the circle; odd rows at the corner of the tangents,
      // 1 / cos(step / 2) out, weighted by cos(step / 2).
      const bool corner = k % 2 == 1;
      const double angle = fromAngle + k * step / 2.0;
      // For a quarter turn from angle 0 and m.x = 10, the corner lies 14.14 out at 45 degrees,
      // which is 10 along ref and 10 along side, with weight 0.707 * w.
      net.points[k].push_back(foot + radial(angle) * (corner ? m.x / middleWeight : m.x));
      net.weights[k].push_back(corner ? w * middleWeight : w);
    }
  }
  return net;
}

VkGeNurbNet vkGeNurbNetOfExtrusion(const VkGeExtrudedSurface& surface, double from, double to) {
  const VkGeNurbCurve3d& curve = splineOf(surface.curve());
  if (!(to > from)) throw VkError(eNotApplicable, L"an extrusion of no length has no control net");
  VkGeNurbNet net;
  net.uDegree = curve.degree();
  net.vDegree = 1;
  net.uKnots.assign(curve.knots().begin(), curve.knots().end());
  // Two knots at each end with degree 1 give straight interpolation in v. From 0 to 5, v = 2
  // blends the two points with 0.6 and 0.4, which is p + 2 * direction.
  net.vKnots = {from, from, to, to};
  for (unsigned i = 0; i < curve.controlPoints().size(); ++i) {
    const VkGePoint3d& p = curve.controlPoints()[i];
    net.points.push_back({p + surface.direction() * from, p + surface.direction() * to});
    // Both ends share the curve point's weight, so the weights do not distort the spacing along v.
    net.weights.push_back(std::vector<double>(2, weightOf(curve, i)));
  }
  return net;
}
