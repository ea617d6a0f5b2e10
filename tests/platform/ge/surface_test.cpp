/*
 * Checks the surface classes by comparing independent answers with each other. A table gives one
 * sample surface for each kind with a parameter pair, and the general tests evaluate there,
 * differentiate numerically, project back and transform. Other tests cover what only some kinds
 * have: sweeps that must be refused, exact spline nets of swept surfaces, the axes of planes and
 * periodic parameters. As with the curves, makers return new objects that the caller owns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "ge/vk_ge_linear_ent3d.h"
#include "ge/vk_ge_nurb_curve3d.h"
#include "ge/vk_ge_nurb_net.h"
#include "ge/vk_ge_plane.h"
#include "ge/vk_ge_revolution_surfaces.h"
#include "ge/vk_ge_swept_surfaces.h"
#include "kernel/vk_error.h"

namespace {

constexpr double kPi = std::numbers::pi;

// One row of the table; sample is a (u, v) pair at which the surface is smooth, so that
// derivatives and normal exist.
struct SurfaceCase {
  const char* name;
  std::function<VkGeSurface*()> make;
  VkGePoint2d sample;
  // The axis point below a surface point, to check that the normal points outwards; null for a plane.
  std::function<VkGePoint3d(const VkGePoint3d&)> inner;
};

// Fits only surfaces whose axis is the Z axis through the origin.
VkGePoint3d footOnZ(const VkGePoint3d& p) {
  return {0, 0, p.z};
}

// A quadratic spline from a through b's pull to c.
VkGeNurbCurve3d spline(const VkGePoint3d& a, const VkGePoint3d& b, const VkGePoint3d& c) {
  // The middle weight differs from 1, so the curve is truly rational and code that dropped the
  // weights would be noticed.
  return VkGeNurbCurve3d(2, {0, 0, 0, 1, 1, 1}, {a, b, c}, {1, 0.8, 1});
}

std::vector<SurfaceCase> surfaceCases() {
  return {
      {"plane",
       [] {
         return new VkGePlane({1, 2, 3}, {0, 1, 1});
       },
       {0.3, -2.0},
       nullptr},
      {"cylinder",
       [] {
         return new VkGeCylinder({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 2.0);
       },
       {1.0, 0.7},
       footOnZ},
      {"cone",
       [] {
         return new VkGeCone({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 2.0, 0.3);
       },
       {2.0, 1.5},
       footOnZ},
      {"sphere",
       [] {
         return new VkGeSphere({0, 0, 0}, 3.0);
       },
       {4.0, 0.4},
       [](const VkGePoint3d&) { return VkGePoint3d(0, 0, 0); }},
      {"torus",
       [] {
         return new VkGeTorus({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 5.0, 1.0);
       },
       {0.5, 2.5},
       [](const VkGePoint3d& p) {
         // The torus is measured from the circle in the middle of its tube, so the point is pulled
         // to distance 5 from the axis at height 0. r cannot be 0, as the tube's radius 1 is less
         // than 5.
         const double r = std::hypot(p.x, p.y);
         return VkGePoint3d(p.x * 5.0 / r, p.y * 5.0 / r, 0.0);
       }},
      {"a spline turned about an axis",
       [] {
         // The spline lies in the half plane that holds the axis and the reference direction X, as
         // a meridian must.
         return new VkGeRevolvedSurface({0, 0, 0}, {0, 0, 1}, {1, 0, 0},
                                        spline({2, 0, 0}, {3, 0, 1}, {2, 0, 2}));
       },
       {1.0, 0.4},
       footOnZ},
      {"a spline moved along a slanted direction",
       [] {
         return new VkGeExtrudedSurface(spline({0, 0, 0}, {1, 2, 0}, {2, 0, 0}), {0.3, 0, 1}, {0, 0, 1});
       },
       {0.3, 1.5},
       nullptr},
  };
}

TEST(VkGeSurface, EveryKindEvaluatesInvertsAndDifferentiatesConsistently) {
  const double h = 1e-5;
  for (const SurfaceCase& c : surfaceCases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<VkGeSurface> s(c.make());
    VkArray<VkGeVector3d> d;
    VkGeVector3d normal;
    // Two orders of derivatives fill d with five vectors: by u, by v, twice by u, mixed, and twice
    // by v. The checks below fix that order.
    const VkGePoint3d p = s->evalPoint(c.sample, 2, d, normal);
    ASSERT_EQ(d.size(), 5u);
    EXPECT_TRUE(p.isEqualTo(s->evalPoint(c.sample)));
    // paramOf must return the very pair that was evaluated, not one a full period away.
    const VkGePoint2d uv = s->paramOf(p);
    EXPECT_NEAR(uv.x, c.sample.x, 1e-9);
    EXPECT_NEAR(uv.y, c.sample.y, 1e-9);
    EXPECT_TRUE(s->isOn(p));
    // Evaluates at a small offset from the sample, for the difference quotients below.
    const auto at = [&](double du, double dv) { return s->evalPoint({c.sample.x + du, c.sample.y + dv}); };
    EXPECT_TRUE(d[0].isEqualTo((at(h, 0) - at(-h, 0)) / (2 * h), VkGeTol(1e-6, 1e-6)));
    EXPECT_TRUE(d[1].isEqualTo((at(0, h) - at(0, -h)) / (2 * h), VkGeTol(1e-6, 1e-6)));
    // Divided by h * h = 1e-10, rounding errors grow large, so second derivatives get a tolerance
    // of 1e-3 against 1e-6 for the first.
    EXPECT_TRUE(d[2].isEqualTo(((at(h, 0) - p) - (p - at(-h, 0))) / (h * h), VkGeTol(1e-3, 1e-3)));
    // The mixed derivative is the change along u of the difference along v, from four points
    // around the sample.
    EXPECT_TRUE(d[3].isEqualTo(((at(h, h) - at(h, -h)) - (at(-h, h) - at(-h, -h))) / (4 * h * h),
                               VkGeTol(1e-3, 1e-3)));
    EXPECT_TRUE(d[4].isEqualTo(((at(0, h) - p) - (p - at(0, -h))) / (h * h), VkGeTol(1e-3, 1e-3)));
    EXPECT_TRUE(normal.isUnitLength());
    // Parallel accepts either sense; which side the normal points to is settled by the check
    // against inner.
    EXPECT_TRUE(normal.isParallelTo(d[0].cross(d[1])));
    // The normal alone, without derivatives, is the very same vector.
    VkArray<VkGeVector3d> none;
    VkGeVector3d bare;
    s->evalPoint(c.sample, 0, none, bare);
    // Order 0 must leave the array empty and still set the normal.
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(bare.x == normal.x && bare.y == normal.y && bare.z == normal.z);
    if (c.inner) {
      EXPECT_GT(normal.dot(p - c.inner(p)), 0.0) << "the normal must point away from the axis";
    }
    // A point off the surface projects onto it along the normal.
    const VkGePoint3d off = p + normal * 0.25;
    EXPECT_NEAR(s->distanceTo(off), 0.25, 1e-9);
    EXPECT_TRUE(s->closestPointTo(off).isEqualTo(p, VkGeTol(1e-9, 1e-9)));
  }
}

TEST(VkGeSurface, RigidTransformsMoveTheSurfaceAndUnevenScalingIsRefused) {
  VkGeMatrix3d rigid;
  rigid.setToRotation(1.2, {1, 1, 0}, {2, 0, 1});
  // Stretches y by 3 and leaves x and z alone, so distances change unevenly.
  const VkGeMatrix3d stretch = VkGeMatrix3d().setCoordSystem({0, 0, 0}, {1, 0, 0}, {0, 3, 0}, {0, 0, 1});
  for (const SurfaceCase& c : surfaceCases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<VkGeSurface> s(c.make());
    std::unique_ptr<VkGeSurface> moved(s->copy());
    EXPECT_TRUE(moved->isEqualTo(*s));
    moved->transformBy(rigid);
    VkGePoint3d p = s->evalPoint(c.sample);
    // transformBy changes p in place and returns it, so p is the moved point here.
    EXPECT_TRUE(moved->isOn(p.transformBy(rigid), VkGeTol(1e-9, 1e-9)));
    EXPECT_FALSE(moved->isEqualTo(*s));
    std::unique_ptr<VkGeSurface> stretched(s->copy());
    // A stretched plane is still a plane. The other kinds refuse the map, even the extrusion of a
    // free spline.
    if (s->isKindOf(VkGe::kPlanarEnt)) {
      EXPECT_NO_THROW(stretched->transformBy(stretch));
    } else {
      EXPECT_THROW(stretched->transformBy(stretch), VkError);
    }
  }
}

TEST(VkGeSweptSurfaces, RefuseWhatSweepsNoSurface) {
  // The middle control point has y = 1, which takes the curve out of the plane through the axis.
  const VkGeNurbCurve3d offThePlane = spline({2, 0, 0}, {3, 1, 1}, {2, 0, 2});
  EXPECT_THROW(VkGeRevolvedSurface({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, offThePlane), VkError);
  // The ends are on the right side, but the middle control point pulls the curve across the axis:
  // at parameter 0.5, x is (0.5 - 1.2 + 0.5) / 0.9, about -0.22.
  const VkGeNurbCurve3d acrossTheAxis = spline({2, 0, 0}, {-3, 0, 1}, {2, 0, 2});
  EXPECT_THROW(VkGeRevolvedSurface({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, acrossTheAxis), VkError);
  const VkGeNurbCurve3d flat = spline({0, 0, 0}, {1, 2, 0}, {2, 0, 0});
  // The direction lies in the curve's own plane, so the sweep would only cover a flat patch in
  // that plane.
  EXPECT_THROW(VkGeExtrudedSurface(flat, {1, 1, 0}, {0, 0, 1}), VkError);
  // The meridian is kept in meridian coordinates: distance from the axis, height.
  const VkGeRevolvedSurface turned({0, 0, 5}, {0, 0, 1}, {0, 1, 0}, spline({0, 2, 5}, {0, 3, 6}, {0, 2, 7}));
  VkGePoint3d start, end;
  turned.meridianCurve().hasStartPoint(start);
  turned.meridianCurve().hasEndPoint(end);
  // The start (0, 2, 5) is 2 from the axis and level with the surface's origin at height 5; the
  // end at z = 7 has height 2.
  EXPECT_TRUE(start.isEqualTo({2, 0, 0}));
  EXPECT_TRUE(end.isEqualTo({2, 2, 0}));
}

TEST(VkGeNurbNet, SweptSplineSurfacesHaveExactNets) {
  // A turn of 150 degrees takes two arcs; a net point lies on the surface,
  // and along a knot of u the net runs through the surface's own points.
  const VkGeRevolvedSurface turned({1, 2, 0}, {0, 0, 1}, {1, 0, 0}, spline({3, 2, 0}, {4, 2, 1}, {3, 2, 2}));
  const VkGeNurbNet ring = vkGeNurbNetOfRevolution(turned, 0.2, 0.2 + kPi * 150 / 180);
  // Each of the two quadratic arcs takes three points around the axis and they share one, which
  // makes five.
  EXPECT_EQ(ring.points.size(), 5u);
  EXPECT_TRUE(ring.isRational());
  for (const double u : {0.2, 0.9, 1.7, 2.8}) {
    for (const double v : {0.0, 0.35, 1.0}) {
      const VkGePoint3d p = ring.evalPoint(u, v);
      // Only the distance is tested here: between knots a rational arc does not run evenly with
      // the angle, so the net's point at u may lie at a slightly different angle.
      EXPECT_NEAR(turned.distanceTo(p), 0.0, 1e-9) << u << " " << v;
    }
  }
  // At the first and last knot the parameters do agree, so there the points themselves are
  // compared.
  EXPECT_TRUE(ring.evalPoint(0.2, 0.35).isEqualTo(turned.evalPoint({0.2, 0.35}), VkGeTol(1e-12, 1e-12)));
  EXPECT_TRUE(ring.evalPoint(0.2 + kPi * 150 / 180, 0.6)
                  .isEqualTo(turned.evalPoint({0.2 + kPi * 150 / 180, 0.6}), VkGeTol(1e-12, 1e-12)));
  // An extrusion's net is the surface itself between its two distances.
  const VkGeExtrudedSurface moved(spline({0, 0, 0}, {1, 2, 0}, {2, 0, 0}), {0.3, 0, 1}, {0, 0, 1});
  const VkGeNurbNet sheet = vkGeNurbNetOfExtrusion(moved, -1.0, 2.0);
  for (const double u : {0.0, 0.4, 1.0}) {
    for (const double v : {-1.0, 0.5, 2.0}) {
      // An extrusion is straight along v, so here net and surface agree at equal parameters
      // everywhere, not just at knots.
      EXPECT_TRUE(sheet.evalPoint(u, v).isEqualTo(moved.evalPoint({u, v}), VkGeTol(1e-12, 1e-12)));
    }
  }
  const VkGeRevolvedSurface fromALine({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, VkGeLineSeg3d({1, 0, 0}, {1, 0, 1}));
  // The surface itself is valid, but its meridian is a line segment and not a spline, so no net is
  // made from it.
  EXPECT_THROW(vkGeNurbNetOfRevolution(fromALine, 0.0, 1.0), VkError);
}

TEST(VkGePlane, AxesFromANormalAndSignedDistances) {
  const VkGePlane horizontal({0, 0, 2}, {0, 0, 5});
  VkGePoint3d origin;
  VkGeVector3d a1, a2;
  horizontal.get(origin, a1, a2);
  // From a normal alone the plane has to choose its axes; for an upright one they are X and Y.
  EXPECT_TRUE(a1.isEqualTo(VkGeVector3d::kXAxis) && a2.isEqualTo(VkGeVector3d::kYAxis));
  EXPECT_TRUE(horizontal.normal().isEqualTo(VkGeVector3d::kZAxis));
  // Distances are negative on the side away from the normal: -1 - 2 = -3. They are not scaled by
  // the given normal's length of 5.
  EXPECT_NEAR(horizontal.signedDistanceTo({7, 7, -1}), -3.0, 1e-15);
  EXPECT_TRUE(horizontal.project({7, 7, -1}).isEqualTo({7, 7, 2}));
  EXPECT_TRUE(horizontal.isKindOf(VkGe::kPlanarEnt) && horizontal.isKindOf(VkGe::kSurface));
  // The same points with the opposite normal count as a different plane.
  EXPECT_FALSE(horizontal.isEqualTo(VkGePlane({0, 0, 2}, {0, 0, -1})));
  // Neither a zero normal nor two parallel axes define a plane.
  EXPECT_THROW(VkGePlane({0, 0, 0}, {0, 0, 0}), VkError);
  EXPECT_THROW(VkGePlane({0, 0, 0}, {1, 0, 0}, {2, 0, 0}), VkError);
}

TEST(VkGeSurface, PeriodicParametersComeBackInTheFirstTurn) {
  const VkGeCylinder cylinder({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.0);
  // The point lies at -90 degrees, which must be reported as 270, as parameters start at 0.
  EXPECT_NEAR(cylinder.paramOf({0, -1, 4}).x, 1.5 * kPi, 1e-12);
  EXPECT_EQ(cylinder.periodInU(), 2 * kPi);
  const VkGeTorus torus({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 5.0, 1.0);
  // (4, 0, 0) is on the inner side of the tube, half a turn from the outer side where v is 0; (5,
  // 0, -1) is its lowest point, at three quarters of a turn.
  EXPECT_NEAR(torus.paramOf({4, 0, 0}).y, kPi, 1e-12);
  EXPECT_NEAR(torus.paramOf({5, 0, -1}).y, 1.5 * kPi, 1e-12);
  EXPECT_EQ(torus.periodInV(), 2 * kPi);
}

}  // namespace
